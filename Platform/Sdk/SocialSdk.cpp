/*
 * Runs the social SDK's one-time initialisation and relays its cover and return events to the
 * game. Init stores the hide callback and queues the answer, which Input delivers once due.
 */
#include "Sdk/SocialSdk.h"

#include <utility>

#include "Engine/Runtime/Trace.h"
#include "Sdk/SdkCallbacks.h"

namespace engine {

namespace {
void TraceCall(std::string_view text) {
    Trace::Line("sdk", "social " + std::string(text));
}
}  // namespace

SocialSdk::Settings& SocialSdk::settings() {
    static Settings settings;
    return settings;
}

SocialSdk& SocialSdk::instance() {
    return World::current().System<SocialSdk>();
}

void SocialSdk::Init(std::string_view locale, HideCallback onHide, std::function<void()> onInitComplete) {
    // Later calls are ignored along with their callbacks, even after a failed initialisation.
    if (initStarted_) return;
    initStarted_ = true;
    locale_ = locale;
    onHide_ = std::move(onHide);
    TraceCall("init " + locale_);
    const double delay = SdkCallbacks::Between(settings().initDelayMin, settings().initDelayMax);
    answers_.After(delay, [this, done = std::move(onInitComplete)] {
        // initFails is read when the answer arrives, not when Init is called. The completion
        // callback runs on failure too, so callers must check IsInitialized.
        initialized_ = !settings().initFails;
        TraceCall(initialized_ ? "initialised" : "initialisation failed");
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    appActivated_ = true;
    TraceCall("activate app");
}

void SocialSdk::ShowGame(bool isGameShown) {
    TraceCall(isGameShown ? "game shown" : "game hidden");
    // Before Init there is no callback, and the call is only traced.
    if (onHide_) onHide_(isGameShown);
}

}  // namespace engine
