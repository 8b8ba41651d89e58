/*
 * Maps the configuration asset's stored fields to members and offers a few static helpers for
 * identifiers, logging and loading. Reflect is the one place that links a stored name to a member,
 * so a new setting has to be listed there to be read from the asset. Other managers read the
 * filled members directly.
 */
#include "Ludrex/Scripts/OVConfig.h"

#include "Engine/Content/Resources.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/SystemInfo.h"

ENGINE_DATA_ASSET(OVConfig)

void OVConfig::Notification::Reflect(engine::Reflector& r) {
    r.Field("key", key);
    r.Field("title", title);
    r.Field("message", message);
    r.Field("minutes", minutes);
    r.Field("repeats", repeats);
    r.Field("optionAlert", optionAlert);
    r.Field("optionSound", optionSound);
    r.Field("optionBadge", optionBadge);
    r.Field("numberBadge", numberBadge);
}

void OVConfig::Reflect(engine::Reflector& r) {
    ScriptableObject::Reflect(r);
    // RequestManager sends this value as the game_key parameter of its URLs.
    r.Field("gameOvId", gameOvId);
    r.Field("Vibration", Vibration);
    r.Field("VibrationDebugLog", VibrationDebugLog);
    r.Field("SoundEffect", SoundEffect);
    r.Field("SoundMusic", SoundMusic);
    r.Field("NotifAuthorizationAlert", NotifAuthorizationAlert);
    r.Field("NotifAuthorizationBadge", NotifAuthorizationBadge);
    r.Field("NotifAuthorizationSound", NotifAuthorizationSound);
    r.Field("ABVersion", ABVersion);
    r.Field("ABForcedSample", ABForcedSample);
    r.Field("ABSamples", ABSamples);
    r.Field("ABDebugLog", ABDebugLog);
    // An asset saved under the older name still fills UseBanners. Each FormerName stands directly
    // before the Field it belongs to.
    r.FormerName("UseBanners", "BannerDisplayOnInit");
    r.Field("UseBanners", UseBanners);
    r.FormerName("UseBannersInEditor", "BannerDisplayOnInitEditor");
    r.Field("UseBannersInEditor", UseBannersInEditor);
    // The stored name starts with a capital while the member is private and read through
    // TransparentBannerBackground().
    r.Field("TransparentBannerBackground", transparentBannerBackground_);
    r.Field("InterstitialInterval", InterstitialInterval);
    r.Field("rewardedResetDelay", rewardedResetDelay);
    // A bit mask of OVLogCategories: 3 turns on LDResourceLoad and LDRequests, and
    // HasLog(ApplovinMax) stays false because 3 & 4 is 0.
    r.Field("activeLogs", activeLogs);
    r.Field("Name", Name);
    r.Field("FbAppId", FbAppId);
    r.Field("FbClientToken", FbClientToken);
    r.Field("appleId", appleId);
    r.Field("MmpTenjin", MmpTenjin);
    r.Field("AdMobAndroidAppId", AdMobAndroidAppId);
    r.Field("AdMobIosAppId", AdMobIosAppId);
    r.Field("IosInterstitial", IosInterstitial);
    r.Field("IosRewarded", IosRewarded);
    r.Field("IosBanner", IosBanner);
    r.Field("AndroidInterstitial", AndroidInterstitial);
    r.Field("AndroidRewarded", AndroidRewarded);
    r.Field("AndroidBanner", AndroidBanner);
    r.Field("AmazonIosAppID", AmazonIosAppID);
    r.Field("AmazonIosInterstitial", AmazonIosInterstitial);
    r.Field("AmazonIosRewarded", AmazonIosRewarded);
    r.Field("AmazonIosBanner", AmazonIosBanner);
    r.Field("AmazonAndroidAppID", AmazonAndroidAppID);
    r.Field("AmazonAndroidInterstitial", AmazonAndroidInterstitial);
    r.Field("AmazonAndroidRewarded", AmazonAndroidRewarded);
    r.Field("AmazonAndroidBanner", AmazonAndroidBanner);
}

std::string OVConfig::deviceKey() {
    return engine::SystemInfo::deviceUniqueIdentifier();
}

void OVConfig::LogWarning(std::string_view msg) {
    engine::Debug::LogWarning("[Ludrex][CONFIG]" + std::string(msg));
}

std::string OVConfig::GetAndroidId() {
    // This is the application's identifier, not one of the device; deviceKey() gives the latter.
    return engine::Application::identifier();
}

OVConfig* OVConfig::Create() {
    // Loads the existing asset by name; despite the method's name, no new configuration is built
    // here.
    return engine::Resources::Load<OVConfig>("OVConfigData");
}
