#include "App/QuitSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void OnQuitSignal(int) {
    gReceived = 1;
}

}  // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::received() {
    return gReceived != 0;
}
