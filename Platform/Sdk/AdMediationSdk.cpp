/*
 * Simulates an ad-mediation SDK whose state belongs to the current world: the static calls find
 * that world's instance and work on its units, keyed by ad unit name. Calls change the state at
 * once but put their answers into callbacks_, which AfterRoutines runs when they fall due. An
 * interstitial or rewarded unit goes from Load through Show and ShowFullScreen to Hide, which
 * frees it for the next show. A banner loads when it is created and then reloads itself without
 * end. fullScreen_ holds the advert now on screen, and both its timer and the player's close
 * button empty it.
 */
#include "Sdk/AdMediationSdk.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Engine/Math/Random.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"

namespace engine {

namespace {

constexpr double kClickAfterSeconds = 1.0;
constexpr int kNoFill = 204;
constexpr int kInvalidUnit = -5603;
constexpr int kNotReady = -24;
constexpr int kDisplayFailed = -23;

void TraceSdk(std::string_view text) {
    Trace::Line("sdk", "mediation " + std::string(text));
}

constexpr auto Chance = &SdkCallbacks::Chance;
constexpr auto Between = &SdkCallbacks::Between;

}  // namespace

// Looks up the world on each call, so a reference from here shouldn't be kept across a change of
// world.
AdMediationSdk& AdMediationSdk::Current() {
    return World::current().System<AdMediationSdk>();
}

AdMediationSdk::Settings& AdMediationSdk::settings() {
    return Current().settings_;
}

Event<const AdMediationSdk::SdkConfiguration&>& AdMediationSdk::OnSdkInitializedEvent() {
    return Current().onSdkInitialized_;
}

AdMediationSdk::FormatEvents& AdMediationSdk::Interstitial() {
    return Current().interstitial_;
}

AdMediationSdk::FormatEvents& AdMediationSdk::Rewarded() {
    return Current().rewarded_;
}

AdMediationSdk::FormatEvents& AdMediationSdk::Banner() {
    return Current().banner_;
}

void AdMediationSdk::SetUserId(std::string_view userId) {
    Current().userId_ = userId;
    TraceSdk("set user id");
}

void AdMediationSdk::SetVerboseLogging(bool on) {
    Current().verbose_ = on;
    TraceSdk(on ? "verbose logging on" : "verbose logging off");
}

void AdMediationSdk::SetExtraParameter(std::string_view name, std::string_view value) {
    Current().extras_.insert_or_assign(std::string(name), std::string(value));
    TraceSdk("extra parameter " + std::string(name) + "=" + std::string(value));
}

void AdMediationSdk::InitializeSdk() {
    auto& sdk = Current();
    TraceSdk("initialize");
    // A repeated call is traced but starts no second timer, so the initialised event comes once
    // per world.
    if (sdk.initializing_ || sdk.initialized_) return;
    sdk.initializing_ = true;
    sdk.callbacks_.After(sdk.settings_.initSeconds, [&sdk] {
        sdk.initializing_ = false;
        sdk.initialized_ = true;
        TraceSdk("initialized country " + sdk.settings_.countryCode);
        // The configuration is read when the delay ends, so a country or geography set during the
        // delay still counts.
        sdk.onSdkInitialized_.Invoke(GetSdkConfiguration());
    });
}

bool AdMediationSdk::IsInitialized() {
    return Current().initialized_;
}

AdMediationSdk::SdkConfiguration AdMediationSdk::GetSdkConfiguration() {
    const auto& s = Current().settings_;
    return {s.countryCode, s.consentFlowUserGeography};
}

void AdMediationSdk::LoadInterstitial(std::string_view adUnit) {
    Current().Load(adUnit, Format::Interstitial);
}

bool AdMediationSdk::IsInterstitialReady(std::string_view adUnit) {
    auto& sdk = Current();
    // Asking about an unknown name adds an empty unit for it, through UnitOf, and answers false.
    return sdk.initialized_ && sdk.UnitOf(adUnit, Format::Interstitial).loaded.has_value();
}

void AdMediationSdk::ShowInterstitial(std::string_view adUnit) {
    Current().Show(adUnit, Format::Interstitial);
}

void AdMediationSdk::LoadRewardedAd(std::string_view adUnit) {
    Current().Load(adUnit, Format::Rewarded);
}

bool AdMediationSdk::IsRewardedAdReady(std::string_view adUnit) {
    auto& sdk = Current();
    return sdk.initialized_ && sdk.UnitOf(adUnit, Format::Rewarded).loaded.has_value();
}

void AdMediationSdk::ShowRewardedAd(std::string_view adUnit) {
    Current().Show(adUnit, Format::Rewarded);
}

void AdMediationSdk::SetLocalExtraParameter(std::string_view adUnit, std::string_view name,
                                            std::string_view value) {
    // The call doesn't say which format the unit has, so this goes around UnitOf and leaves the
    // format alone. A new unit keeps the default until a call that knows the format sets it.
    auto& unit = Current().units_.try_emplace(std::string(adUnit)).first->second;
    unit.localExtras.insert_or_assign(std::string(name), std::string(value));
    TraceSdk("local extra parameter " + std::string(adUnit) + " " + std::string(name));
}

void AdMediationSdk::CreateBanner(std::string_view adUnit, BannerPosition position) {
    auto& sdk = Current();
    Unit& unit = sdk.UnitOf(adUnit, Format::Banner);
    TraceSdk("create banner " + std::string(adUnit));
    // A second call keeps the first position. It also must not reach LoadBanner, which reschedules
    // itself: a second chain would double the loads and the revenue for good.
    if (unit.bannerPosition) return;
    unit.bannerPosition = position;
    sdk.LoadBanner(std::string(adUnit));
}

void AdMediationSdk::SetBannerPlacement(std::string_view adUnit, std::string_view placement) {
    // MakeAd copies the placement into each advert, so a new one shows up from the next finished
    // load on.
    Current().UnitOf(adUnit, Format::Banner).placement = placement;
    TraceSdk("banner placement " + std::string(adUnit) + " " + std::string(placement));
}

void AdMediationSdk::ShowBanner(std::string_view adUnit) {
    // Only the flag changes, so this works before or after CreateBanner; a banner counts as shown
    // once it has both the flag and a position. Revenue is paid when a load finishes, not here.
    Current().UnitOf(adUnit, Format::Banner).bannerShowing = true;
    TraceSdk("show banner " + std::string(adUnit));
}

void AdMediationSdk::HideBanner(std::string_view adUnit) {
    // Loading goes on while the banner is hidden, but those loads pay no revenue.
    Current().UnitOf(adUnit, Format::Banner).bannerShowing = false;
    TraceSdk("hide banner " + std::string(adUnit));
}

void AdMediationSdk::ShowCmpForExistingUser(
    std::function<void(const std::optional<std::string>& error)> onCompleted) {
    auto& sdk = Current();
    TraceSdk("show consent dialog");
    // Even with no delay the answer goes through the queue, so the caller never gets it inside its
    // own call. Whether the SDK is initialised is judged when the answer runs.
    sdk.callbacks_.After(0, [&sdk, onCompleted = std::move(onCompleted)] {
        std::optional<std::string> error;
        if (!sdk.initialized_) error = "the SDK is not initialised";
        TraceSdk(error ? "consent dialog failed: " + *error : std::string("consent dialog closed"));
        if (onCompleted) onCompleted(error);
    });
}

void AdMediationSdk::ShowMediationDebugger() {
    TraceSdk("show mediation debugger");
    // The count covers each name a call has mentioned, including units that were merely asked
    // about.
    Debug::Log("[Mediation SDK] mediation debugger: " + std::to_string(Current().units_.size()) +
               " ad units");
}

std::string AdMediationSdk::userId() {
    return Current().userId_;
}

bool AdMediationSdk::verboseLogging() {
    return Current().verbose_;
}

std::string AdMediationSdk::extraParameter(std::string_view name) {
    const auto& extras = Current().extras_;
    // The map's transparent comparison lets a string_view be looked up without building a string.
    // A name that was never set gives the same empty text as one set to nothing.
    auto found = extras.find(name);
    return found == extras.end() ? std::string() : found->second;
}

std::string AdMediationSdk::localExtraParameter(std::string_view adUnit, std::string_view name) {
    const auto& units = Current().units_;
    auto unit = units.find(adUnit);
    if (unit == units.end()) return {};
    auto found = unit->second.localExtras.find(name);
    return found == unit->second.localExtras.end() ? std::string() : found->second;
}

// Uses find instead of UnitOf, so a question from a test or tool neither adds a unit nor changes
// one's format.
bool AdMediationSdk::isBannerShowing(std::string_view adUnit) {
    const auto& units = Current().units_;
    auto unit = units.find(adUnit);
    return unit != units.end() && unit->second.bannerPosition && unit->second.bannerShowing;
}

std::optional<AdMediationSdk::BannerPosition> AdMediationSdk::bannerPosition(std::string_view adUnit) {
    const auto& units = Current().units_;
    auto unit = units.find(adUnit);
    return unit == units.end() ? std::nullopt : unit->second.bannerPosition;
}

std::optional<AdMediationSdk::FullScreenView> AdMediationSdk::fullScreenShowing() {
    const auto& shown = Current().fullScreen_;
    if (!shown) return std::nullopt;
    // An interstitial shown at 100 s for 5 s has 3 s left at 102 s. The timer may run slightly
    // after closesAt, and the lower bound keeps the rest at 0 until then.
    return FullScreenView{shown->ad, shown->format == Format::Rewarded, shown->seconds,
                          std::max(0.0, shown->closesAt - Time::unscaledTime())};
}

std::optional<AdMediationSdk::BannerPosition> AdMediationSdk::shownBannerPosition() {
    // The map is sorted by name, so with several banners showing the first name in that order
    // decides.
    for (const auto& [name, unit] : Current().units_) {
        if (unit.format == Format::Banner && unit.bannerPosition && unit.bannerShowing)
            return unit.bannerPosition;
    }
    return std::nullopt;
}

// The one place where waiting answers run; without it no load, show or initialisation would ever
// finish.
void AdMediationSdk::AfterRoutines() {
    callbacks_.RunDue();
}

std::string_view AdMediationSdk::NameOf(Format format) {
    switch (format) {
        case Format::Rewarded:
            return "REWARDED";
        case Format::Banner:
            return "BANNER";
        case Format::Interstitial:
            break;
    }
    return "INTER";
}

AdMediationSdk::FormatEvents& AdMediationSdk::EventsOf(Format format) {
    switch (format) {
        case Format::Rewarded:
            return rewarded_;
        case Format::Banner:
            return banner_;
        case Format::Interstitial:
            break;
    }
    return interstitial_;
}

// Finds or adds the unit and sets its format to the caller's, so the latest call wins. A name
// should stay with one format: a banner's name passed to IsRewardedAdReady would drop out of
// shownBannerPosition until the next banner call. Map entries stay where they are when others are
// added, so the reference survives handlers that bring in new units.
AdMediationSdk::Unit& AdMediationSdk::UnitOf(std::string_view adUnit, Format format) {
    auto found = units_.find(adUnit);
    if (found == units_.end()) found = units_.emplace(std::string(adUnit), Unit{}).first;
    found->second.format = format;
    return found->second;
}

AdMediationSdk::AdInfo AdMediationSdk::MakeAd(const std::string& adUnit, const Unit& unit) {
    const Revenue& revenue = unit.format == Format::Banner     ? settings_.bannerRevenue
                             : unit.format == Format::Rewarded ? settings_.rewardedRevenue
                                                               : settings_.interstitialRevenue;
    AdInfo ad;
    ad.adUnitIdentifier = adUnit;
    ad.adFormat = NameOf(unit.format);
    // With no networks listed the name stays empty and no random number is drawn for it. Otherwise
    // the network is drawn before the revenue, and swapping the two would change what a seeded run
    // produces.
    if (!settings_.networks.empty()) {
        ad.networkName =
            settings_
                .networks[static_cast<size_t>(Random::Range(0, static_cast<int>(settings_.networks.size())))];
    }
    // "Sim Video" with an interstitial gives "Sim Video INTER".
    ad.networkPlacement = ad.networkName + " " + ad.adFormat;
    ad.placement = unit.placement;
    ad.creativeIdentifier = "creative-" + std::to_string(++creatives_);
    ad.revenue = Between(revenue.min, revenue.max);
    return ad;
}

void AdMediationSdk::Load(std::string_view adUnitName, Format format) {
    // The caller's text may be gone by the time the answer runs, so the callback carries its own
    // copy and looks the unit up again.
    const std::string adUnit(adUnitName);
    Unit& unit = UnitOf(adUnit, format);
    TraceSdk("load " + std::string(NameOf(format)) + " " + adUnit);
    // A unit that is loading or already loaded ignores the call, and no event follows. One that is
    // on screen may load, so the next advert can be ready when this one closes.
    if (unit.loading || unit.loaded) return;
    unit.loading = true;
    // Success is settled at the call, not when the delay ends. The chance is drawn last, so a load
    // that must fail anyway uses up no random number for it.
    const bool fails = !initialized_ || adUnit.empty() || Chance(settings_.loadFailureRate);
    callbacks_.After(Between(settings_.loadSecondsMin, settings_.loadSecondsMax),
                     [this, adUnit, format, fails] {
                         Unit& loadedUnit = UnitOf(adUnit, format);
                         // Cleared before the events, so a handler for a failed load can ask for
                         // the next one straight away instead of being ignored.
                         loadedUnit.loading = false;
                         if (fails) {
                             const ErrorInfo error = adUnit.empty() || !initialized_
                                                         ? ErrorInfo{kInvalidUnit, "Invalid ad unit"}
                                                         : ErrorInfo{kNoFill, "No Fill"};
                             TraceSdk(adUnit + " load failed " + std::to_string(error.code));
                             EventsOf(format).OnAdLoadFailedEvent.Invoke(adUnit, error);
                             return;
                         }
                         loadedUnit.loaded = MakeAd(adUnit, loadedUnit);
                         TraceSdk(adUnit + " loaded from " + loadedUnit.loaded->networkName);
                         EventsOf(format).OnAdLoadedEvent.Invoke(adUnit, *loadedUnit.loaded);
                     });
}

void AdMediationSdk::Show(std::string_view adUnitName, Format format) {
    const std::string adUnit(adUnitName);
    Unit& unit = UnitOf(adUnit, format);
    TraceSdk("show " + std::string(NameOf(format)) + " " + adUnit);
    const bool ready = initialized_ && unit.loaded && !unit.showing;
    // Copied before the unit gives it up. With nothing loaded the advert is blank, and the two
    // lines below fill in the name and format that the failure event reports.
    AdInfo ad = unit.loaded.value_or(AdInfo{});
    ad.adUnitIdentifier = adUnit;
    ad.adFormat = NameOf(format);
    // A show uses up the loaded advert even when displaying it fails, so the unit has to be loaded
    // again before another try.
    unit.loaded.reset();
    // The failure chance applies only to a show that was ready, which is why ready alone picks the
    // error below.
    if (!ready || Chance(settings_.displayFailureRate)) {
        const ErrorInfo error =
            ready ? ErrorInfo{kDisplayFailed, "Display failed"} : ErrorInfo{kNotReady, "Not ready"};
        callbacks_.After(0, [this, adUnit, format, error, ad] {
            TraceSdk(adUnit + " display failed " + std::to_string(error.code));
            EventsOf(format).OnAdDisplayFailedEvent.Invoke(adUnit, error, ad);
        });
        return;
    }
    ShowFullScreen(adUnit, unit, ad);
}

void AdMediationSdk::ShowFullScreen(const std::string& adUnit, Unit& unit, const AdInfo& ad) {
    unit.showing = true;
    const Format format = unit.format;
    const bool rewarded = format == Format::Rewarded;
    // Displayed and revenue share one callback, so they arrive in this order with nothing from the
    // queue between them.
    callbacks_.After(0, [this, adUnit, format, ad] {
        TraceSdk(adUnit + " displayed");
        EventsOf(format).OnAdDisplayedEvent.Invoke(adUnit, ad);
        TraceSdk(adUnit + " revenue paid " + std::to_string(ad.revenue));
        EventsOf(format).OnAdRevenuePaidEvent.Invoke(adUnit, ad);
    });
    if (Chance(settings_.clickRate)) {
        callbacks_.After(kClickAfterSeconds, [this, adUnit, format, ad] {
            TraceSdk(adUnit + " clicked");
            EventsOf(format).OnAdClickedEvent.Invoke(adUnit, ad);
        });
    }
    // With the default 15 s, a video closed early stays up for 7.5 s and ends without its reward.
    // Only rewarded videos draw this chance.
    const bool closedEarly = rewarded && Chance(settings_.rewardedEarlyCloseRate);
    const double onScreen = !rewarded     ? settings_.interstitialSeconds
                            : closedEarly ? settings_.rewardedSeconds / 2
                                          : settings_.rewardedSeconds;
    // The number ties the timer below to its own advert. If the player closes show 1 after 6 s and
    // show 2 starts at 10 s, the timer of show 1 finds number 2 at 15 s and leaves it alone.
    const std::uint64_t show = ++shows_;
    fullScreen_ =
        FullScreen{show, ad, format, rewarded && !closedEarly, onScreen, Time::unscaledTime() + onScreen};
    callbacks_.After(onScreen, [this, show] {
        if (!fullScreen_ || fullScreen_->show != show) return;  // the player closed it
        // Taken out before Hide runs, so a handler that shows the next advert can fill fullScreen_
        // without disturbing the one being reported.
        const FullScreen shown = *std::exchange(fullScreen_, std::nullopt);
        Hide(shown, shown.rewardAtTheEnd);
    });
}

void AdMediationSdk::CloseFullScreen() {
    auto& sdk = Current();
    // The view has to be taken before fullScreen_ is emptied, as it holds the time left. A 15 s
    // video closed after 9 s has 6 s left, so it has not reached its end and earns nothing.
    const auto view = fullScreenShowing();
    if (!view || !view->closable()) return;
    // Emptied at the press, so the advert vanishes at once and a second press or the pending timer
    // finds nothing to close.
    const FullScreen shown = *std::exchange(sdk.fullScreen_, std::nullopt);
    TraceSdk(shown.ad.adUnitIdentifier + " close pressed");
    const bool reachedTheEnd = view->secondsLeft <= 0.0;
    sdk.callbacks_.After(
        0, [&sdk, shown, reachedTheEnd] { sdk.Hide(shown, shown.rewardAtTheEnd && reachedTheEnd); });
}

void AdMediationSdk::Hide(const FullScreen& shown, bool rewardEarned) {
    const std::string& adUnit = shown.ad.adUnitIdentifier;
    if (rewardEarned) {
        TraceSdk(adUnit + " reward received");
        EventsOf(shown.format).OnAdReceivedRewardEvent.Invoke(adUnit, Reward{"reward", 1}, shown.ad);
    }
    // Cleared between the two events: a handler for the reward that shows the same unit again gets
    // "Not ready", while one for the hidden event can show it if another advert is loaded.
    UnitOf(adUnit, shown.format).showing = false;
    const bool rewardLost = shown.format == Format::Rewarded && !rewardEarned;
    TraceSdk(adUnit + (rewardLost ? " hidden before its reward" : " hidden"));
    EventsOf(shown.format).OnAdHiddenEvent.Invoke(adUnit, shown.ad);
}

void AdMediationSdk::LoadBanner(const std::string& adUnit) {
    // Judged afresh on each round, so a banner created before initialisation fails at first and
    // can succeed on a later refresh.
    const bool fails = !initialized_ || adUnit.empty() || Chance(settings_.loadFailureRate);
    callbacks_.After(Between(settings_.loadSecondsMin, settings_.loadSecondsMax), [this, adUnit, fails] {
        Unit& unit = UnitOf(adUnit, Format::Banner);
        if (fails) {
            TraceSdk(adUnit + " load failed " + std::to_string(kNoFill));
            banner_.OnAdLoadFailedEvent.Invoke(adUnit, ErrorInfo{kNoFill, "No Fill"});
        } else {
            const AdInfo ad = MakeAd(adUnit, unit);
            TraceSdk(adUnit + " loaded from " + ad.networkName);
            banner_.OnAdLoadedEvent.Invoke(adUnit, ad);
            if (unit.bannerShowing) {
                TraceSdk(adUnit + " revenue paid " + std::to_string(ad.revenue));
                banner_.OnAdRevenuePaidEvent.Invoke(adUnit, ad);
            }
        }
        // A banner refreshes itself for as long as it exists.
        callbacks_.After(settings_.bannerRefreshSeconds, [this, adUnit] { LoadBanner(adUnit); });
    });
}

}  // namespace engine
