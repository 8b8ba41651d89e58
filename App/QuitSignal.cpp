#include "App/QuitSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t gReceived = 0;

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnQuitSignal(int) {
    gReceived = 1;
}

}  // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (const int quitSignal : kQuitSignals) {
        sigaction(quitSignal, &action, nullptr);
        sigaddset(&quitSignals, quitSignal);
    }
    std::signal(SIGPIPE, SIG_IGN);
    // A parent may start the run with the signals blocked; one sent meanwhile is pending and arrives now.
    sigprocmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

bool QuitSignal::received() {
    return gReceived != 0;
}
