#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Content/Asset.h"
#include "Engine/Objects/Reflector.h"

// The per-game configuration of the service library, a data asset named "OVConfigData" that the
// root's template refers to. The values below are those of a new asset; each game's asset holds its own.
class OVConfig : public engine::ScriptableObject {
public:
    static constexpr std::string_view VERSION = "2.6.1";

    enum OVLogCategories : std::uint32_t {
        None = 0,
        LDResourceLoad = 1,  // the resource loader's debug lines
        LDRequests = 2,      // the web request client's debug lines
        ApplovinMax = 4,     // verbose logging of the ad-mediation SDK
    };

    struct Notification {
        std::string key, title, message;
        int minutes = 0;
        bool repeats = false, optionAlert = true, optionSound = true, optionBadge = true;
        int numberBadge = 0;
        void Reflect(engine::Reflector& r);
    };

    // CONFIG
    std::string gameOvId;
    // Vibration
    bool Vibration = false;
    bool VibrationDebugLog = false;
    // Sound
    bool SoundEffect = false;
    bool SoundMusic = false;
    // Notifications
    bool NotifAuthorizationAlert = true;
    bool NotifAuthorizationBadge = true;
    bool NotifAuthorizationSound = true;
    std::vector<Notification> NotificationsAuto;  // set in code only, not stored in the asset
    // A/B Tests
    std::uint32_t ABVersion = 1;
    std::string ABForcedSample;
    std::vector<std::string> ABSamples;
    bool ABDebugLog = true;
    // Ads
    bool UseBanners = true;
    bool UseBannersInEditor = true;
    float InterstitialInterval = 20.0f;
    bool rewardedResetDelay = false;
    // System Logs
    std::uint32_t activeLogs = None;
    // AUTO IMPORT
    std::string Name;
    std::string FbAppId;
    std::string FbClientToken;
    std::string appleId;
    // Mmp
    bool MmpTenjin = true;
    // Google AdMob
    std::string AdMobAndroidAppId;
    std::string AdMobIosAppId;
    // Max AppLovin
    std::string IosInterstitial, IosRewarded, IosBanner;
    std::string AndroidInterstitial, AndroidRewarded, AndroidBanner;
    // Amazon
    std::string AmazonIosAppID, AmazonIosInterstitial, AmazonIosRewarded, AmazonIosBanner;
    std::string AmazonAndroidAppID, AmazonAndroidInterstitial, AmazonAndroidRewarded, AmazonAndroidBanner;

    bool TransparentBannerBackground() const { return transparentBannerBackground_; }
    bool HasLog(OVLogCategories category) const { return (activeLogs & category) != 0; }

    // The device's unique identifier: the ad user id and the web requests' device key.
    static std::string deviceKey();
    // "[Ludrex][CONFIG]" directly followed by the message.
    static void LogWarning(std::string_view msg);
    static std::string GetAndroidId();
    static OVConfig* Create();

    void Reflect(engine::Reflector& r) override;

private:
    bool transparentBannerBackground_ = false;
};
