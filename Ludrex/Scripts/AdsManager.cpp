/*
 * Drives interstitial, rewarded and banner adverts through the mediation SDK. Awake starts the SDK
 * when at least one ad unit key is configured, and the SDK's initialized event then registers the
 * handlers of each format and asks for the first adverts. The show methods keep the caller's
 * action; the displayed, hidden and failed events stop and resume the game, load the next advert
 * and run that action. A countdown in Update spaces the interstitials. Paid impressions go to the
 * session record and, once large enough, to an analytics event.
 */
#include "Ludrex/Scripts/AdsManager.h"

#include <iomanip>
#include <sstream>
#include <utility>

#include "Engine/Math/Color.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/AnalyticsManager.h"
#include "Ludrex/Scripts/Mmp/MmpManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "Sdk/AnalyticsSdk.h"
#include "UI/Image.h"

ENGINE_COMPONENT(AdsManager, -10)

namespace {

// Wait between a failed load and the next try. Without it, a device with no network would ask
// again at once, over and over.
constexpr float kReloadSeconds = 2.0f;
constexpr int kVideoWidth = 320, kVideoHeight = 480;
constexpr int kBannerWidth = 320, kBannerHeight = 50;
constexpr std::string_view kBannerPlacement = "MY_BANNER_PLACEMENT";

void TraceAds(std::string_view text) {
    engine::Trace::Line("ads", text);
}

void SetObjectActive(const engine::Ref<engine::Image>& image, bool active) {
    // An unset image is skipped, so the scene may leave these images out.
    if (image) image->gameObject().SetActive(active);
}

void Colour(const engine::Ref<engine::Image>& image, bool transparent) {
    // Transparent means alpha 0 with the object still active; white shows the sprite in its own
    // colours.
    if (image) image->SetColor(transparent ? engine::Color(0, 0, 0, 0) : engine::Color(1, 1, 1, 1));
}

}  // namespace

// Adds a handler that receives the manager as its first argument. The Ref is tested when the event
// fires, so nothing runs once the component is gone. The final `this` marks the owner, by which
// OnDestroyNotQuitting finds the listeners again. Calls add up: one event can carry several
// handlers.
template <class Handler, class... Args>
void AdsManager::On(engine::Event<Args...>& callback, Handler handler) {
    callback.AddListener(
        [self = engine::Ref<AdsManager>(this), handler = std::move(handler)](Args... args) {
            if (self) handler(*self, args...);
        },
        this);
}

void AdsManager::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("iInterstitial", iInterstitial);
    r.Field("iBanner", iBanner);
}

void AdsManager::Awake() {
    if (auto* root = ovManager()) root->adsManager = this;
    SetObjectActive(iBanner, false);
    SetObjectActive(iInterstitial, false);
    // One key is enough to start the SDK; each format tests its own key again before it sets
    // itself up.
    if (!GetInterstitialKey().empty() || !GetRewardedKey().empty() || !GetBannerKey().empty()) {
        InitMax();
    } else {
        OVConfig::LogWarning("[Ads] not init");
    }
}

// The countdown stops at or just below zero: 0.01 s left minus a frame of 0.016 s gives -0.006.
// Readers therefore test for <= 0 and not for equality.
void AdsManager::Update() {
    // Real time: the interval runs on while the game is paused or an advert is up.
    if (_delayInterstitial > 0) _delayInterstitial -= engine::Time::unscaledDeltaTime();
}

void AdsManager::OnDestroyNotQuitting() {
    // Without a world the SDK's events are not touched.
    if (!engine::World::exists()) return;
    Sdk::OnSdkInitializedEvent().RemoveListeners(this);
    // Removes this manager from the eight events below for all three formats, whether or not a
    // format was set up. A handler added through On to one of them needs no removal of its own.
    for (Sdk::FormatEvents* events : {&Sdk::Interstitial(), &Sdk::Rewarded(), &Sdk::Banner()}) {
        events->OnAdLoadedEvent.RemoveListeners(this);
        events->OnAdLoadFailedEvent.RemoveListeners(this);
        events->OnAdDisplayFailedEvent.RemoveListeners(this);
        events->OnAdDisplayedEvent.RemoveListeners(this);
        events->OnAdHiddenEvent.RemoveListeners(this);
        events->OnAdClickedEvent.RemoveListeners(this);
        events->OnAdRevenuePaidEvent.RemoveListeners(this);
        events->OnAdReceivedRewardEvent.RemoveListeners(this);
    }
}

// --- Identifiers -------------------------------------------------------------------------------

namespace {
// Reads one text field of the configuration through a member pointer. Without a configuration the
// result is empty, which callers take as "not configured".
template <class Field>
std::string ConfigValue(const OVConfig* config, Field field) {
    return config ? config->*field : std::string();
}
}  // namespace

std::string AdsManager::GetInterstitialKey() const {
    return ConfigValue(config(), &OVConfig::AndroidInterstitial);
}
std::string AdsManager::GetRewardedKey() const {
    return ConfigValue(config(), &OVConfig::AndroidRewarded);
}
std::string AdsManager::GetBannerKey() const {
    return ConfigValue(config(), &OVConfig::AndroidBanner);
}
std::string AdsManager::GetAmazonAppID() const {
    return ConfigValue(config(), &OVConfig::AmazonAndroidAppID);
}
std::string AdsManager::GetAmazonInterstitialKey() const {
    return ConfigValue(config(), &OVConfig::AmazonAndroidInterstitial);
}
std::string AdsManager::GetAmazonRewardedKey() const {
    return ConfigValue(config(), &OVConfig::AmazonAndroidRewarded);
}
std::string AdsManager::GetAmazonBannerKey() const {
    return ConfigValue(config(), &OVConfig::AmazonAndroidBanner);
}

// --- Start-up ----------------------------------------------------------------------------------

void AdsManager::InitMax() {
    InitAmazon();
    // The listener is added before InitializeSdk is called, so the event is heard even if it fires
    // during that call.
    On(Sdk::OnSdkInitializedEvent(),
       [](AdsManager& self, const auto& sdkConfiguration) { self.OnSdkInitializedEvent(sdkConfiguration); });
    Sdk::SetUserId(OVConfig::deviceKey());
    const OVConfig* configuration = config();
    const bool verbose = configuration && configuration->HasLog(OVConfig::ApplovinMax);
    Sdk::SetVerboseLogging(verbose);
    // This parameter turns logs off, so it takes the opposite of verbose.
    Sdk::SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
    Sdk::InitializeSdk();
}

void AdsManager::InitAmazon() {
    const std::string appId = GetAmazonAppID();
    // Header bidding is optional: without an app id it is not initialized, and the mediation SDK
    // starts all the same.
    if (appId.empty()) return;
    engine::HeaderBiddingSdk::Initialize(appId);
    engine::HeaderBiddingSdk::SetUseGeoLocation(true);
}

void AdsManager::OnSdkInitializedEvent(const Sdk::SdkConfiguration& configuration) {
    _sdkConfiguration = configuration;
    // The mmp manager is initialized before the first advert is requested.
    if (auto* mmp = RootSlot(&OVManager::mmpManager, "mmpManager")) mmp->Init();
    InitAds();
}

void AdsManager::InitAds() {
    // Loads the small revenues saved by earlier runs before any revenue handler exists. A handler
    // that ran first would start from an empty pool and write it over the saved one.
    _tooSmallRevenuesAM = data() ? data()->GetAmbrelRevenue() : OVDataManager::RevenueMap{};
    const OVConfig* configuration = config();
    // With UseBanners off, _isEnableBanner is not set here, and HideBanner then only warns.
    if (configuration && configuration->UseBanners) InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdsManager::InitializeInterstitialAds() {
    if (GetInterstitialKey().empty()) return;
    _isEnableInterstitial = true;
    // The interval already runs from set-up, so the first interstitial has to wait for it as well
    // unless it is forced.
    _delayInterstitial = GetInterstitialDelay();
    auto& events = Sdk::Interstitial();
    On(events.OnAdLoadedEvent, [](AdsManager&, auto&&...) {});
    On(events.OnAdLoadFailedEvent, [](AdsManager& self, auto&&...) {
        // The captured reference names the component itself and not a local, so it still holds
        // after the handler has returned.
        self.Invoke(kReloadSeconds, [&self] { self.LoadInterstitial(); });
    });
    On(events.OnAdDisplayFailedEvent,
       [](AdsManager& self, auto&&...) { self.OnInterstitialDisplayFailed(); });
    On(events.OnAdHiddenEvent, [](AdsManager& self, auto&&...) { self.OnInterstitialHidden(); });
    On(events.OnAdDisplayedEvent, [](AdsManager& self, auto&&...) { self.OnInterstitialDisplayed(); });
    On(events.OnAdClickedEvent, [](AdsManager& self, auto&&...) {
        if (auto* recorder = self.analytics()) recorder->InterstitialClick();
    });
    RegisterRevenueHandlers(events, AdList::Interstitial);
    // Comes after the handlers are in place, so a result that arrives at once is not missed.
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    if (GetRewardedKey().empty()) return;
    _isEnableRewarded = true;
    auto& events = Sdk::Rewarded();
    On(events.OnAdLoadedEvent, [](AdsManager&, auto&&...) {});
    // Only notes the reward. The caller is told in OnRewardedHidden, which reads this flag when
    // the video closes.
    On(events.OnAdReceivedRewardEvent, [](AdsManager& self, auto&&...) { self._finishRewarded = true; });
    On(events.OnAdHiddenEvent, [](AdsManager& self, auto&&...) { self.OnRewardedHidden(); });
    On(events.OnAdLoadFailedEvent,
       [](AdsManager& self, auto&&...) { self.Invoke(kReloadSeconds, [&self] { self.LoadRewardedAd(); }); });
    On(events.OnAdDisplayFailedEvent, [](AdsManager& self, auto&&...) { self.OnRewardedDisplayFailed(); });
    On(events.OnAdDisplayedEvent, [](AdsManager& self, auto&&...) { self.OnRewardedDisplayed(); });
    On(events.OnAdClickedEvent, [](AdsManager& self, auto&&...) {
        if (auto* recorder = self.analytics()) recorder->RewardedClick();
    });
    RegisterRevenueHandlers(events, AdList::Rewarded);
    LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
    SetBannerTransparency();
    const OVConfig* configuration = config();
    Colour(iBanner, configuration && configuration->TransparentBannerBackground());
    if (GetBannerKey().empty()) return;
    _isEnableBanner = true;
    RequestAmazonBanner();
    auto& events = Sdk::Banner();
    On(events.OnAdClickedEvent, [](AdsManager& self, auto&&...) {
        if (auto* recorder = self.analytics()) recorder->BannerClick();
    });
    // Banners have no displayed handler here, so each load counts as a show.
    On(events.OnAdLoadedEvent, [](AdsManager& self, auto&&...) {
        if (auto* recorder = self.analytics()) recorder->BannerShow();
    });
    On(events.OnAdRevenuePaidEvent, [](AdsManager& self, const std::string&, const AdInfo& ad) {
        self.OnAdRevenuePaidEvent(AdList::Banner, ad);
    });
    // Needs _isEnableBanner set above, since HideBanner refuses to work without it.
    if (configuration && configuration->UseBanners) HideBanner(false);
    On(events.OnAdRevenuePaidEvent,
       [](AdsManager& self, const std::string&, const AdInfo& ad) { self.OnAdRevenuePaidEventFirebase(ad); });
}

void AdsManager::RegisterRevenueHandlers(Sdk::FormatEvents& events, AdList list) {
    // The event gets two independent listeners: this one fills the session record, the next one
    // pools revenue for the analytics event. The list is captured by value because the parameter
    // is gone by the time an advert pays.
    On(events.OnAdRevenuePaidEvent, [list](AdsManager& self, const std::string&, const AdInfo& ad) {
        self.OnAdRevenuePaidEvent(list, ad);
    });
    On(events.OnAdRevenuePaidEvent,
       [](AdsManager& self, const std::string&, const AdInfo& ad) { self.OnAdRevenuePaidEventFirebase(ad); });
}

// --- Loads and the banner ----------------------------------------------------------------------

void AdsManager::LoadInterstitial() {
    LoadWithPreBid(isInterstitialFirstLoad, GetAmazonInterstitialKey(), interstitialAdRequest,
                   GetInterstitialKey(), &Sdk::LoadInterstitial);
}

void AdsManager::LoadRewardedAd() {
    LoadWithPreBid(isRewardedFirstLoad, GetAmazonRewardedKey(), rewardedAdRequest, GetRewardedKey(),
                   &Sdk::LoadRewardedAd);
}

// Loads an ad unit, fetching a header bid before the format's first load. Success and failure of
// the bid both end in load(adUnit), so a failed bid delays the advert but does not lose it. The
// format's later loads, retries included, go straight to the SDK, as do all loads without a bid
// slot.
void AdsManager::LoadWithPreBid(bool& firstLoad, const std::string& slot,
                                std::shared_ptr<engine::HeaderBiddingSdk::AdRequest>& request,
                                const std::string& adUnit, void (*load)(std::string_view)) {
    if (!firstLoad || slot.empty()) {
        load(adUnit);
        return;
    }
    // Cleared before the request goes out, so another load during the bid does not start a second
    // one.
    firstLoad = false;
    // Assigns through the reference to the manager's own member, which holds the request while the
    // bid is under way.
    request = engine::HeaderBiddingSdk::AdRequest::Video(kVideoWidth, kVideoHeight, slot, _adNetworkInfo);
    // The answer may come after the component is destroyed, so the callbacks hold a Ref and test
    // it.
    const engine::Ref<AdsManager> self(this);
    request->OnSuccess([self, adUnit, load](const engine::HeaderBiddingSdk::Response& response) {
        if (!self) return;
        // The bid has to be attached to the ad unit before the load that is to use it.
        Sdk::SetLocalExtraParameter(adUnit, "amazon_ad_response", response.text);
        load(adUnit);
    });
    request->OnFailure([self, adUnit, load](const engine::HeaderBiddingSdk::Error& error) {
        if (!self) return;
        Sdk::SetLocalExtraParameter(adUnit, "amazon_ad_error", error.ToString());
        load(adUnit);
    });
    request->LoadAd();
}

void AdsManager::RequestAmazonBanner() {
    const std::string slot = GetAmazonBannerKey();
    // Without a slot the banner is created at once; otherwise creation waits for the bid, and
    // either outcome leads to it.
    if (slot.empty()) {
        CreateMaxBanner();
        return;
    }
    // An earlier fetch is stopped before its request is replaced.
    if (bannerAdRequest) bannerAdRequest->StopFetch();
    bannerAdRequest =
        engine::HeaderBiddingSdk::AdRequest::Banner(kBannerWidth, kBannerHeight, slot, _adNetworkInfo);
    const engine::Ref<AdsManager> self(this);
    bannerAdRequest->OnFailure([self](const engine::HeaderBiddingSdk::Error& error) {
        if (!self) return;
        Sdk::SetLocalExtraParameter(self->GetBannerKey(), "amazon_ad_error", error.ToString());
        self->CreateMaxBanner();
    });
    bannerAdRequest->OnSuccess([self](const engine::HeaderBiddingSdk::Response& response) {
        if (!self) return;
        Sdk::SetLocalExtraParameter(self->GetBannerKey(), "amazon_ad_response", response.text);
        self->CreateMaxBanner();
    });
    bannerAdRequest->LoadAd();
}

void AdsManager::CreateMaxBanner() {
    Sdk::CreateBanner(GetBannerKey(), Sdk::BannerPosition::BottomCenter);
    Sdk::SetBannerPlacement(GetBannerKey(), kBannerPlacement);
}

void AdsManager::HideBanner(bool hide) {
    if (!_isEnableBanner) {
        OVConfig::LogWarning("[Ads] not init");
        return;
    }
    _bannerHide = hide;
    if (hide) {
        Sdk::HideBanner(GetBannerKey());
    } else {
        Sdk::ShowBanner(GetBannerKey());
    }
    // The image behind the banner follows it, so no empty strip stays when the banner is hidden.
    SetObjectActive(iBanner, !hide);
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
    _bannerTransparencyOverride = value;
    SetBannerTransparency();
}

void AdsManager::SetBannerTransparency() {
    const OVConfig* configuration = config();
    const bool configured = configuration && configuration->TransparentBannerBackground();
    // The override wins only where it contradicts the configuration. Configured transparent, only
    // False makes it opaque; configured opaque, only True makes it transparent; any other value
    // leaves the configured choice.
    const bool transparent = configured ? _bannerTransparencyOverride != BooleanOverride::False
                                        : _bannerTransparencyOverride == BooleanOverride::True;
    Colour(iBanner, transparent);
}

// --- Pacing and showing ------------------------------------------------------------------------

float AdsManager::GetInterstitialDelay() const {
    // A negative override means "not set". Zero is a real value: no wait between interstitials.
    if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
    const OVConfig* configuration = config();
    return configuration ? configuration->InterstitialInterval : 0.0f;
}

bool AdsManager::RewardedResetsDelay() const {
    const OVConfig* configuration = config();
    // Same rule as for the banner's transparency: the override counts only when it says the
    // opposite of the configuration.
    if (configuration && configuration->rewardedResetDelay) {
        return rewardedResetDelayOverride != BooleanOverride::False;
    }
    return rewardedResetDelayOverride == BooleanOverride::True;
}

// ignoreDelay lifts only the interval. The first-request block, the set-up and a loaded advert are
// still required.
bool AdsManager::IsInterstitial(bool ignoreDelay) const {
    return _canDisplayInterstitial && _isEnableInterstitial && (_delayInterstitial <= 0 || ignoreDelay) &&
           Sdk::IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::IsRewardedAdReady() const {
    return _isEnableRewarded && Sdk::IsRewardedAdReady(GetRewardedKey());
}

// Takes an action that runs in either case: after the advert closes or fails to display when this
// returns true, or before this returns when it gives false. The caller can put whatever comes next
// in the action without looking at the result.
bool AdsManager::ShowInterstitial(std::function<void()> action, float delay, bool force) {
    const bool ok = IsInterstitial(force);
    if (ok) {
        TraceAds(delay > 0 ? "interstitial in " + std::to_string(delay) + " s" : std::string("interstitial"));
        // The sign of the delay matters: 1.5 shows the image and the advert 1.5 s later, 0 shows
        // both at once, and a negative delay shows the advert without the image.
        SetObjectActive(iInterstitial, delay >= 0);
        // The music stops when the advert is accepted, before any delay; the hidden and failed
        // handlers start it again.
        PauseMusic(true);
        // Stored before the advert is shown, because the SDK's events read it from the member.
        aInterstitial = std::move(action);
        if (delay <= 0) {
            _ShowInterstitial();
        } else {
            Invoke(delay, [this] { _ShowInterstitial(); });
        }
        return true;
    }
    std::ostringstream why;
    why << std::fixed << std::setprecision(1) << "no interstitial: ";
    // The tests follow the order of IsInterstitial, so the trace names the first condition that
    // failed.
    if (!_canDisplayInterstitial) {
        why << "first request of the run";
    } else if (!_isEnableInterstitial) {
        why << "not set up";
    } else if (_delayInterstitial > 0 && !force) {
        why << "interval " << _delayInterstitial << " s left";
    } else {
        why << "none loaded";
    }
    TraceAds(why.str());
    // A refused request lifts the first-request block for the next one. This has to follow the
    // tests above, which still read the old value.
    _canDisplayInterstitial = true;
    if (action) action();
    return false;
}

void AdsManager::_ShowInterstitial() {
    Sdk::ShowInterstitial(GetInterstitialKey());
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    // Replaces any earlier action even when no video is ready; the new one is then called with
    // false straight away.
    aRewarded = std::move(action);
    const bool ready = IsRewardedAdReady();
    if (ready) {
        TraceAds("rewarded video");
        PauseMusic(true);
        // Cleared before the show, so a reward earned in an earlier video cannot count for this
        // one.
        _finishRewarded = false;
        Sdk::ShowRewardedAd(GetRewardedKey());
    } else {
        TraceAds("no rewarded video ready");
        if (aRewarded) aRewarded(false);
    }
    return ready;
}

void AdsManager::TimeScaleOff() {
    // Saves the scale the game was running at, which need not be 1. Calls must alternate with
    // TimeScaleOn: a second one in a row would save 0, and the game would stay frozen.
    _onDisplayTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void AdsManager::TimeScaleOn() {
    engine::Time::SetTimeScale(_onDisplayTimeScale);
}

void AdsManager::PauseMusic(bool pause) {
    auto* sound = RootSlot(&OVManager::soundManager, "soundManager");
    if (!sound) return;
    if (pause) {
        sound->PauseMusic();
    } else {
        sound->UnPauseMusic();
    }
}

std::string AdsManager::SecondsOnScreen() const {
    std::ostringstream text;
    // Unscaled time is needed, since the scaled clock stands still while an advert is up. A
    // difference of 12.34 gives "12.3 s".
    text << std::fixed << std::setprecision(1) << engine::Time::unscaledTime() - _displayedAt << " s";
    return text.str();
}

AnalyticsManager* AdsManager::analytics() const {
    return RootSlot(&OVManager::analyticsManager, "analyticsManager");
}

void AdsManager::StopGameForAdvert() {
    _displayedAt = engine::Time::unscaledTime();
    TimeScaleOff();
}

// The argument picks the loader of the format that has just closed, so its next advert is
// requested at once.
void AdsManager::ResumeGameAfterAdvert(void (AdsManager::*reload)()) {
    TimeScaleOn();
    (this->*reload)();
    PauseMusic(false);
}

// Shows are counted here and not in ShowInterstitial, so an advert that fails to display is not
// counted.
void AdsManager::OnInterstitialDisplayed() {
    _interstitialVisible = true;
    StopGameForAdvert();
    if (auto* recorder = analytics()) recorder->InterstitialShow();
    if (auto* store = data()) store->IncrementInterstitialsNb();
}

void AdsManager::OnInterstitialHidden() {
    _interstitialVisible = false;
    ResumeGameAfterAdvert(&AdsManager::LoadInterstitial);
    SetObjectActive(iInterstitial, false);
    TraceAds("interstitial closed after " + SecondsOnScreen());
    // The action stays set: a caller may look at it, and the next interstitial replaces it.
    if (aInterstitial) aInterstitial();
    // The interval starts over at closing, so time spent in the advert does not shorten the wait
    // for the next one.
    ResetInterstitialDelay();
}

void AdsManager::OnInterstitialDisplayFailed() {
    // The player's press must not be lost: the game goes on as if no advert had been due. The
    // action is taken, so that it runs once whatever the SDK reports afterwards.
    LoadInterstitial();
    SetObjectActive(iInterstitial, false);
    // The time scale needs no restoring, because StopGameForAdvert runs only on the displayed
    // event.
    PauseMusic(false);
    TraceAds("interstitial failed to display: going on without it");
    // The member is emptied before the call, so an action that asks for another interstitial can
    // store a new one without losing it.
    if (auto action = std::exchange(aInterstitial, {})) action();
}

void AdsManager::OnRewardedDisplayed() {
    _rewardedVisible = true;
    StopGameForAdvert();
    if (auto* recorder = analytics()) recorder->RewardedShow();
    if (auto* store = data()) store->IncrementRewardedsNb();
}

void AdsManager::OnRewardedHidden() {
    _rewardedVisible = false;
    ResumeGameAfterAdvert(&AdsManager::LoadRewardedAd);
    TraceAds("rewarded video closed after " + SecondsOnScreen() +
             (_finishRewarded ? ": reward granted" : ": no reward"));
    // The flag is true only if the reward event came before the video closed.
    if (aRewarded) aRewarded(_finishRewarded);
    if (RewardedResetsDelay()) ResetInterstitialDelay();
}

void AdsManager::OnRewardedDisplayFailed() {
    // As for an interstitial: the caller hears that no reward came, and the music plays again.
    LoadRewardedAd();
    PauseMusic(false);
    TraceAds("rewarded video failed to display: no reward");
    if (auto action = std::exchange(aRewarded, {})) action(false);
}

void AdsManager::DisplayGDPR() {
    // Outside the GDPR region the privacy page opens in place of the SDK's consent form.
    if (Sdk::GetSdkConfiguration().consentFlowUserGeography != Sdk::ConsentFlowUserGeography::Gdpr) {
        engine::Application::OpenURL(DATA_PRIVACY_URL);
        return;
    }
    Sdk::ShowCmpForExistingUser([](const auto&) {});
}

// --- Paid impressions --------------------------------------------------------------------------

void AdsManager::OnAdRevenuePaidEvent(AdList list, const AdInfo& ad) {
    auto* recorder = analytics();
    // Without an analytics manager only the session record is skipped; the pooling handler runs on
    // its own.
    if (!recorder) return;
    AnalyticsManager::AdData record;
    record.revenue = static_cast<float>(ad.revenue);
    record.country_code = Sdk::GetSdkConfiguration().countryCode;
    record.network_name = ad.networkName;
    record.ad_unit_id = ad.adUnitIdentifier;
    record.network_placement = ad.networkPlacement;
    record.placement = ad.placement;
    record.creative_id = ad.creativeIdentifier;
    auto& session = recorder->GetSession();
    // Whatever is neither interstitial nor rewarded is filed under banners.
    auto& ads = list == AdList::Interstitial ? session.ads_interstitial
                : list == AdList::Rewarded   ? session.ads_rewarded
                                             : session.ads_banner;
    ads.push_back(std::move(record));
}

// Collects revenues too small to report alone until their sum reaches the threshold. If the
// threshold were 0.01, impressions of 0.004, 0.004 and 0.003 would pool 0.004, then 0.008, then
// send one event of 0.011 and empty the entry.
void AdsManager::OnAdRevenuePaidEventFirebase(const AdInfo& ad) {
    // Pools are separate for each format, network and country, so an event does not mix revenues
    // of different kinds.
    const std::string key = ad.adFormat + ad.networkName + Sdk::GetSdkConfiguration().countryCode;
    double value = ad.revenue;
    auto pooled = _tooSmallRevenuesAM.find(key);
    if (pooled != _tooSmallRevenuesAM.end()) value += pooled->second;
    if (value < REVENUE_EVENT_THRESHOLD) {
        _tooSmallRevenuesAM.insert_or_assign(key, value);
        // Saved at each change, so the next InitAds picks the amount up again.
        if (auto* store = data()) store->SetAmbrelRevenue(_tooSmallRevenuesAM);
        TraceAds("revenue pooled " + key + " " + std::to_string(value));
        return;
    }
    if (pooled != _tooSmallRevenuesAM.end()) _tooSmallRevenuesAM.erase(pooled);
    // The value covers the whole pool, while the ad unit name is that of the impression that
    // crossed the threshold.
    engine::AnalyticsSdk::LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                     {"ad_source", ad.networkName},
                                                     {"ad_unit_name", ad.adUnitIdentifier},
                                                     {"ad_format", ad.adFormat},
                                                     {"value", value},
                                                     {"currency", std::string("USD")}});
    TraceAds("revenue event ad_impression " + ad.adFormat + " " + std::to_string(value) + " USD");
    // Saved without the entry erased above, so the reported amount is not counted again in a later
    // run.
    if (auto* store = data()) store->SetAmbrelRevenue(_tooSmallRevenuesAM);
}
