/*
 * Turns each pre-bid request into a delayed bid or error. One system per world holds the settings,
 * app id, bid counter and queued callbacks. LoadAd settles the outcome and the delay and queues a
 * callback; AfterRoutines runs those that are due, and they call the request's success or failure
 * handler. Initialize has to come before LoadAd, because a request sent without an app id fails.
 */
#include "Sdk/HeaderBiddingSdk.h"

#include <utility>

#include "Engine/Runtime/Trace.h"

namespace engine {

namespace {

constexpr int kNoBid = 204;
constexpr int kNotInitialised = 400;

void TraceSdk(std::string_view text) {
    Trace::Line("sdk", "bidding " + std::string(text));
}

}  // namespace

HeaderBiddingSdk& HeaderBiddingSdk::Current() {
    return World::current().System<HeaderBiddingSdk>();
}

HeaderBiddingSdk::Settings& HeaderBiddingSdk::settings() {
    return Current().settings_;
}

void HeaderBiddingSdk::Initialize(std::string_view appId) {
    Current().appId_ = appId;
    TraceSdk("initialize");
}

void HeaderBiddingSdk::SetUseGeoLocation(bool on) {
    Current().geoLocation_ = on;
    TraceSdk(on ? "geolocation on" : "geolocation off");
}

bool HeaderBiddingSdk::isInitialized() {
    return !Current().appId_.empty();
}

bool HeaderBiddingSdk::usesGeoLocation() {
    return Current().geoLocation_;
}

void HeaderBiddingSdk::AfterRoutines() {
    callbacks_.RunDue();
}

HeaderBiddingSdk::AdRequest::AdRequest(int width, int height, std::string slot, NetworkInfo network)
    : width_(width), height_(height), slot_(std::move(slot)), network_(std::move(network)) {}

std::shared_ptr<HeaderBiddingSdk::AdRequest> HeaderBiddingSdk::AdRequest::Video(int width, int height,
                                                                                std::string slot,
                                                                                NetworkInfo network) {
    return std::make_shared<AdRequest>(width, height, std::move(slot), std::move(network));
}

std::shared_ptr<HeaderBiddingSdk::AdRequest> HeaderBiddingSdk::AdRequest::Banner(int width, int height,
                                                                                 std::string slot,
                                                                                 NetworkInfo network) {
    auto request = std::make_shared<AdRequest>(width, height, std::move(slot), std::move(network));
    request->video_ = false;
    return request;
}

void HeaderBiddingSdk::AdRequest::LoadAd() {
    auto& sdk = Current();
    // Stamps this send. The callback compares its stamp with sent_: LoadAd makes it 1, StopFetch
    // 2, so the answer carrying 1 is dropped, while a new LoadAd carries 3 and gets through.
    const unsigned sent = ++sent_;
    TraceSdk(std::string(video_ ? "video" : "banner") + " request " + slot_ + " " + std::to_string(width_) +
             "x" + std::to_string(height_));
    // An empty app id fails outright, without drawing a random number.
    const bool fails = sdk.appId_.empty() || SdkCallbacks::Chance(sdk.settings_.errorRate);
    const double delay =
        SdkCallbacks::Between(sdk.settings_.answerSecondsMin, sdk.settings_.answerSecondsMax);
    // The weak pointer lets a pending answer lapse with its request instead of keeping it alive;
    // it needs the request to be owned by a shared_ptr. Holding sdk by reference works because the
    // callback is stored in that same system.
    sdk.callbacks_.After(delay, [&sdk, request = weak_from_this(), sent, fails] {
        auto self = request.lock();
        if (!self || self->sent_ != sent) return;
        if (fails) {
            const Error error =
                sdk.appId_.empty() ? Error{kNotInitialised, "SDK not initialised"} : Error{kNoBid, "no bid"};
            TraceSdk(self->slot_ + " failed: " + error.ToString());
            if (self->onFailure_) self->onFailure_(error);
            return;
        }
        // The counter is shared by all requests of this world and moves only on success, so the
        // first bid for a network "net" reads "bid-1@net".
        const Response response{"bid-" + std::to_string(++sdk.bids_) + "@" + self->network_.network};
        TraceSdk(self->slot_ + " answered " + response.text);
        if (self->onSuccess_) self->onSuccess_(response);
    });
}

void HeaderBiddingSdk::AdRequest::StopFetch() {
    // Outdates the stamp of any answer still queued; the callback itself stays in the queue until
    // due and then returns early.
    ++sent_;
    TraceSdk("stop " + slot_);
}

}  // namespace engine
