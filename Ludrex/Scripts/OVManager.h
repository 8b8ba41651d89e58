#pragma once

#include <string_view>

#include "Engine/Objects/Ref.h"
#include "Ludrex/Scripts/BaseManager.h"

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class FBManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class OVConfig;
class OVDataManager;
class PushNotificationManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;

// The service root: lives for the whole process, holds the configuration and one slot per service
// manager (each manager fills its own from its creation hook), and turns the start and finish of a
// level into service work.
class OVManager : public BaseManager {
public:
    static inline engine::Ref<OVManager> instance;
    static constexpr std::string_view VERSION = "0.1.0";

    engine::Ref<OVConfig> ovConfig;
    engine::Ref<ABTestingManager> abTestingManager;
    engine::Ref<AdsManager> adsManager;
    engine::Ref<AnalyticsManager> analyticsManager;
    engine::Ref<FBManager> fbManager;
    engine::Ref<GdprManager> gdprManager;
    engine::Ref<I18nManager> i18nManager;
    engine::Ref<MmpManager> mmpManager;
    engine::Ref<NoInternetManager> noInternetManager;
    engine::Ref<PushNotificationManager> pushNotificationManager;
    engine::Ref<RequestManager> requestManager;
    engine::Ref<SettingManager> settingManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<VibrationManager> vibrationManager;
    engine::Ref<OVDataManager> dataManager;

    bool HasGameStarted() const { return hasGameStarted_; }
    int currentLevel() const { return _currentLevel; }

    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete, float score = 0.0f);

    // Inside the editor, a developer build or a debug build.
    static bool IsTestBuild();
    int GetPlayerLaunchCount() const;
    bool IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    bool hasGameStarted_ = false;
    int _currentLevel = 0;
};
