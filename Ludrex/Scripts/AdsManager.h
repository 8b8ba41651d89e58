#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/BaseManager.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Sdk/AdMediationSdk.h"
#include "Sdk/HeaderBiddingSdk.h"

class AnalyticsManager;

namespace engine {
class Image;
}

// The ad service: starts the mediation and header-bidding SDKs, keeps an interstitial and a
// rewarded video loaded, shows the banner, paces interstitials, stops the game while a full-screen
// advert is up and turns paid impressions into session records and the "ad_impression" event.
class AdsManager : public BaseManager {
public:
    enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

    static constexpr std::string_view DATA_PRIVACY_URL = "https://www.ludrex-games.com/privacy-policy";
    // Impressions below this revenue (US dollars) are pooled until their sum reaches it.
    static constexpr double REVENUE_EVENT_THRESHOLD = 0.0001;

    bool isConsentFlowShown = false;
    int consentFlowStatus = 0;
    engine::Ref<engine::Image> iInterstitial;
    engine::Ref<engine::Image> iBanner;
    std::function<void(bool)> aRewarded;
    std::function<void()> aInterstitial;
    float delayInterstitialOverride = -1.0f;
    BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;
    bool isInterstitialFirstLoad = true;
    bool isRewardedFirstLoad = true;
    std::shared_ptr<engine::HeaderBiddingSdk::AdRequest> interstitialAdRequest;
    std::shared_ptr<engine::HeaderBiddingSdk::AdRequest> rewardedAdRequest;
    std::shared_ptr<engine::HeaderBiddingSdk::AdRequest> bannerAdRequest;

    bool rewardedVisible() const { return _rewardedVisible; }
    void SetRewardedVisible(bool visible) { _rewardedVisible = visible; }
    bool interstitialVisible() const { return _interstitialVisible; }
    void SetInterstitialVisible(bool visible) { _interstitialVisible = visible; }
    float delayInterstitial() const { return _delayInterstitial; }
    BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
    // Recolours the banner's background at once.
    void SetBannerTransparencyOverride(BooleanOverride value);

    void Awake() override;
    void Update() override;
    void OnDestroyNotQuitting() override;
    void Reflect(engine::Reflector& r) override;

    void HideBanner(bool hide);

    // Whether an interstitial will show; `action` runs after it closes, or at once when none will.
    // A positive `delay` shows it that many seconds of game time later; a `delay` of 0 or more also
    // shows the overlay image until it closes. `force` ignores the interval between interstitials.
    bool ShowInterstitial(std::function<void()> action = {}, float delay = -1.0f, bool force = false);
    // Whether a video will show; `action` gets true only when it was watched to its reward, and
    // false at once when none is ready.
    bool ShowRewarded(std::function<void(bool)> action);
    // The pacing rule: the first request of the run has passed, interstitials are set up, the
    // interval has run out (unless ignored) and an advert is loaded.
    bool IsInterstitial(bool ignoreDelay = false) const;
    bool IsRewardedAdReady() const;
    // Obsolete: "This will be removed in future releases, please use IsRewardedAdReady instead."
    // Not marked deprecated, since warnings are errors and the screens still call it.
    bool IsRewardBasedVideo() const { return IsRewardedAdReady(); }
    bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
    // The data-privacy button: the consent dialog inside the consent region, the privacy page outside.
    void DisplayGDPR();
    void ResetInterstitialDelay() { _delayInterstitial = GetInterstitialDelay(); }
    void TimeScaleOff();
    void TimeScaleOn();
    std::string GetAppTrackingStatus() const { return {}; }

    std::string GetInterstitialKey() const;
    std::string GetRewardedKey() const;
    std::string GetBannerKey() const;
    std::string GetAmazonAppID() const;
    std::string GetAmazonInterstitialKey() const;
    std::string GetAmazonRewardedKey() const;
    std::string GetAmazonBannerKey() const;

private:
    using Sdk = engine::AdMediationSdk;
    using AdInfo = Sdk::AdInfo;
    enum class AdList { Interstitial, Rewarded, Banner };

    void InitMax();
    void InitAmazon();
    void OnSdkInitializedEvent(const Sdk::SdkConfiguration& configuration);
    void InitAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    // The first load of a full-screen format waits for a pre-bid answer on `slot`, when it has one.
    void LoadWithPreBid(bool& firstLoad, const std::string& slot,
                        std::shared_ptr<engine::HeaderBiddingSdk::AdRequest>& request,
                        const std::string& adUnit, void (*load)(std::string_view));
    void RequestAmazonBanner();
    void CreateMaxBanner();
    void SetBannerTransparency();
    float GetInterstitialDelay() const;
    bool RewardedResetsDelay() const;
    void _ShowInterstitial();

    AnalyticsManager* analytics() const;
    // Around a full-screen advert: the game stops, and after it resumes, a new advert loads and the
    // music plays again.
    void StopGameForAdvert();
    void ResumeGameAfterAdvert(void (AdsManager::*reload)());
    void OnInterstitialDisplayed();
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed();
    void OnRewardedDisplayed();
    void OnRewardedHidden();
    void OnRewardedDisplayFailed();
    void PauseMusic(bool pause);
    // Real time since the current full-screen advert was displayed, for the trace.
    std::string SecondsOnScreen() const;
    void OnAdRevenuePaidEvent(AdList list, const AdInfo& ad);
    void OnAdRevenuePaidEventFirebase(const AdInfo& ad);
    // Adds `handler` (this component, then the callback's arguments) to an SDK callback; it does
    // nothing once this component is gone.
    template <class Handler, class... Args>
    void On(engine::Event<Args...>& callback, Handler handler);
    void RegisterRevenueHandlers(Sdk::FormatEvents& events, AdList list);

    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    bool _finishRewarded = false;
    float _delayInterstitial = 0.0f;
    BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _bannerHide = true;
    bool _canDisplayInterstitial = false;
    Sdk::SdkConfiguration _sdkConfiguration;
    float _onDisplayTimeScale = 0.0f;
    double _displayedAt = 0.0;
    OVDataManager::RevenueMap _tooSmallRevenuesAM;
    engine::HeaderBiddingSdk::NetworkInfo _adNetworkInfo{"MAX"};
};

ENGINE_ENUM_NAMES(AdsManager::BooleanOverride, "NoOverride", "True", "False")
