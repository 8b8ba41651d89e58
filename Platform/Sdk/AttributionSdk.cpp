/*
 * Keeps what the game tells the attribution SDK as state of a per-world system and queues the
 * deeplink answer, which the system's Input hands over once due. The settings are a single static
 * shared by all worlds, so a change to them carries over into the next one.
 */
#include "Sdk/AttributionSdk.h"

#include <utility>

#include "Engine/Runtime/Trace.h"
#include "Sdk/SdkCallbacks.h"

namespace engine {

namespace {
void TraceCall(std::string_view text) {
    Trace::Line("sdk", "attribution " + std::string(text));
}
}  // namespace

AttributionSdk::Settings& AttributionSdk::settings() {
    static Settings settings;
    return settings;
}

AttributionSdk& AttributionSdk::GetInstance(std::string_view apiKey) {
    auto& sdk = World::current().System<AttributionSdk>();
    // The first non-empty key sticks for the life of this world's system; a different key passed
    // later is ignored.
    if (sdk.apiKey_.empty()) {
        sdk.apiKey_ = apiKey;
        TraceCall("instance");
    }
    return sdk;
}

void AttributionSdk::SetCustomerUserId(std::string_view userId) {
    customerUserId_ = userId;
    TraceCall("customer user id");
}

void AttributionSdk::Connect() {
    connected_ = true;
    TraceCall("connect");
}

void AttributionSdk::GetDeferredDeeplink(std::function<void(const Attribution&)> callback) {
    TraceCall("deferred deeplink asked");
    // Nothing is queued in either case, so a caller must not depend on the callback to move on.
    if (!settings().answersDeeplink || !callback) return;
    const double delay = SdkCallbacks::Between(settings().deeplinkDelayMin, settings().deeplinkDelayMax);
    // The answer is copied now, so changing settings().deeplinkAnswer during the delay does not
    // affect a request already made.
    answers_.After(delay, [callback = std::move(callback), answer = settings().deeplinkAnswer] {
        TraceCall("deferred deeplink answered");
        callback(answer);
    });
}

void AttributionSdk::SubscribeToMediationImpressions() {
    subscribedToImpressions_ = true;
    TraceCall("subscribed to impressions");
}

void AttributionSdk::SendEvent(std::string_view name) {
    events_.emplace_back(name);
    TraceCall("event " + std::string(name));
}

void AttributionSdk::OptIn() {
    optedIn_ = true;
    TraceCall("opt in");
}

void AttributionSdk::OptOut() {
    optedIn_ = false;
    TraceCall("opt out");
}

}  // namespace engine
