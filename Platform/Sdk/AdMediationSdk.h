#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Objects/Event.h"
#include "Engine/Objects/World.h"
#include "Sdk/SdkCallbacks.h"

namespace engine {

// Stand-in for the ad-mediation SDK: one banner, interstitial and rewarded unit each, answering
// like a network would. Initialisation answers a moment later; a load succeeds or fails after a
// delay; a shown full-screen advert stays up for some seconds of real time and then closes (a
// rewarded video grants its reward first, unless the player closes it early), or sooner when the
// player presses its close button (CloseFullScreen); every shown advert pays a revenue. Delays,
// chances and revenues are the settings below, drawn from the engine's seeded random numbers, so a
// seeded run answers the same every time. Every callback arrives on the main thread, on a later
// frame than the call. Calls and callbacks are traced under "sdk".
class AdMediationSdk final : public WorldSystem {
public:
    enum class ConsentFlowUserGeography { Unknown, Gdpr, Other };
    enum class BannerPosition { TopCenter, BottomCenter };

    struct SdkConfiguration {
        std::string countryCode;
        ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
    };
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string adFormat;  // "INTER", "REWARDED" or "BANNER"
        std::string networkName;
        std::string networkPlacement;
        std::string placement;
        std::string creativeIdentifier;
        double revenue = 0;  // US dollars
    };
    struct ErrorInfo {
        int code = 0;
        std::string message;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };
    // The callbacks of one format; handlers run in the order they were added.
    struct FormatEvents {
        Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
        Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
        Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
        Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
        Event<const std::string&, const AdInfo&> OnAdClickedEvent;
        Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
        Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
    };
    struct Revenue {
        double min = 0, max = 0;
    };
    struct Settings {
        double initSeconds = 0.5;
        double loadSecondsMin = 1.0, loadSecondsMax = 4.0;
        float loadFailureRate = 0.1f;
        float displayFailureRate = 0.02f;
        double interstitialSeconds = 5.0;     // on screen, then closed
        double rewardedSeconds = 15.0;        // the whole video; the reward comes at its end
        float rewardedEarlyCloseRate = 0.1f;  // closed halfway, without the reward
        float clickRate = 0.05f;              // a click one second into a shown advert
        double bannerRefreshSeconds = 30.0;
        Revenue interstitialRevenue{0.002, 0.02};
        Revenue rewardedRevenue{0.005, 0.03};
        Revenue bannerRevenue{0.00002, 0.0002};
        std::vector<std::string> networks{"Sim Exchange", "Sim Video", "Sim Display"};
        std::string countryCode = "US";
        ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Other;
    };

    // The current world's settings; change them before the calls they should shape.
    static Settings& settings();

    static Event<const SdkConfiguration&>& OnSdkInitializedEvent();
    static FormatEvents& Interstitial();
    static FormatEvents& Rewarded();
    static FormatEvents& Banner();

    static void SetUserId(std::string_view userId);
    static void SetVerboseLogging(bool on);
    static void SetExtraParameter(std::string_view name, std::string_view value);
    static void InitializeSdk();
    static bool IsInitialized();
    static SdkConfiguration GetSdkConfiguration();

    static void LoadInterstitial(std::string_view adUnit);
    static bool IsInterstitialReady(std::string_view adUnit);
    static void ShowInterstitial(std::string_view adUnit);
    static void LoadRewardedAd(std::string_view adUnit);
    static bool IsRewardedAdReady(std::string_view adUnit);
    static void ShowRewardedAd(std::string_view adUnit);
    static void SetLocalExtraParameter(std::string_view adUnit, std::string_view name,
                                       std::string_view value);

    static void CreateBanner(std::string_view adUnit, BannerPosition position);
    static void SetBannerPlacement(std::string_view adUnit, std::string_view placement);
    static void ShowBanner(std::string_view adUnit);
    static void HideBanner(std::string_view adUnit);

    // The consent dialog for a player who already answered once; `onCompleted` gets an error text
    // when it could not show.
    static void ShowCmpForExistingUser(
        std::function<void(const std::optional<std::string>& error)> onCompleted);
    static void ShowMediationDebugger();

    // What the game told the SDK, for tests and tools.
    static std::string userId();
    static bool verboseLogging();
    static std::string extraParameter(std::string_view name);
    static std::string localExtraParameter(std::string_view adUnit, std::string_view name);
    static bool isBannerShowing(std::string_view adUnit);
    static std::optional<BannerPosition> bannerPosition(std::string_view adUnit);

    // What the SDK shows over the game, for the window that draws it: the full-screen advert up
    // now with the real seconds left until it closes, and where a banner shows.
    struct FullScreenView {
        AdInfo ad;
        bool rewarded = false;
        double seconds = 0;  // on screen in all
        double secondsLeft = 0;

        // An interstitial's close button wakes when its countdown ends; a video's can always be
        // pressed.
        bool closable() const { return rewarded || secondsLeft <= 0.0; }
    };
    static std::optional<FullScreenView> fullScreenShowing();
    // The player pressed the full-screen advert's close button: when it is closable, the advert
    // goes at once and its callbacks follow on a later frame as for a timed close, without the
    // reward of a video closed before its end. Ignored otherwise.
    static void CloseFullScreen();
    static std::optional<BannerPosition> shownBannerPosition();

    void AfterRoutines() override;

private:
    enum class Format { Interstitial, Rewarded, Banner };
    struct Unit {
        Format format = Format::Interstitial;
        bool loading = false;
        std::optional<AdInfo> loaded;
        bool showing = false;
        std::map<std::string, std::string, std::less<>> localExtras;
        std::optional<BannerPosition> bannerPosition;
        bool bannerShowing = false;
        std::string placement;
    };
    struct FullScreen {
        std::uint64_t show = 0;  // tells a timed close whether the player closed this one already
        AdInfo ad;
        Format format = Format::Interstitial;
        bool rewardAtTheEnd = false;
        double seconds = 0;
        double closesAt = 0;  // in unscaled time
    };

    static AdMediationSdk& Current();
    static std::string_view NameOf(Format format);
    FormatEvents& EventsOf(Format format);
    Unit& UnitOf(std::string_view adUnit, Format format);
    void Load(std::string_view adUnit, Format format);
    void Show(std::string_view adUnit, Format format);
    void ShowFullScreen(const std::string& adUnit, Unit& unit, const AdInfo& ad);
    void Hide(const FullScreen& shown, bool rewardEarned);
    void LoadBanner(const std::string& adUnit);
    AdInfo MakeAd(const std::string& adUnit, const Unit& unit);

    Settings settings_;
    SdkCallbacks callbacks_;
    Event<const SdkConfiguration&> onSdkInitialized_;
    FormatEvents interstitial_, rewarded_, banner_;
    std::map<std::string, Unit, std::less<>> units_;
    std::map<std::string, std::string, std::less<>> extras_;
    std::string userId_;
    bool verbose_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    std::uint64_t creatives_ = 0;
    std::optional<FullScreen> fullScreen_;
    std::uint64_t shows_ = 0;
};

}  // namespace engine
