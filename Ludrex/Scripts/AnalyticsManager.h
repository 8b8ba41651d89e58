#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ludrex/Scripts/BaseManager.h"

// Records one analytics session per foreground period (its games, event counts, frame timings,
// paid ad impressions and the attribution data) and posts it, with a description of the device
// and the game, to the games server when the period ends.
class AnalyticsManager : public BaseManager {
public:
    // A text the record may leave out: written as null.
    using Text = std::optional<std::string>;

    struct InAppData {
        Text id;
        float price = 0;
        Text iso_country_code;
    };

    struct AdData {
        float revenue = 0;
        Text country_code, currency, network_name, ad_unit_id, network_placement, placement, creative_id;
    };

    struct TenjinData {
        bool is_init = false;
        Text advertising_id, ad_network, campaign_id, campaign_name, site_id, referrer, deferred_deeplink_url;
        bool clicked_tenjin_link = false;
        bool is_first_session = false;
    };

    struct GameData {
        int level = 0;
        float score = 0;
        Text status;
        int playtime = 0;  // milliseconds of game time
    };

    struct SessionData {
        Text key;
        bool is_first = false;
        bool is_consent_flow_shown = false;
        int consent_flow_status = 0;
        int nb_start = 0, nb_win = 0, nb_lose = 0;
        int playtime = 0;                                  // milliseconds of game time
        int time_load = 0, time_no_ads = 0, time_ads = 0;  // seconds of real time
        int fps = 0, fps_no_ads = 0, fps_ads = 0;
        Text app_tracking_status, push_notif_status;
        // The attribution provider's own record, shared by every session.
        std::shared_ptr<const TenjinData> tenjin;
        Text bundleID, mmp, mediation, installerName, subplatform;
        std::vector<std::pair<std::string, int>> events;  // in first-use order
        std::vector<GameData> games;
        std::vector<InAppData> inApps;
        std::vector<AdData> ads_interstitial, ads_rewarded, ads_banner, ads_inapp;
    };

    struct AppData {
        Text device_key;
        int device_platform = 0;
        Text device_advertising_id, device_model, device_os_version;
        int device_memory_size = 0, device_processor_count = 0, device_processor_frequency = 0;
        Text device_processor_type, game_key, game_version, game_ab_testing, sdk_version;
        std::optional<SessionData> session;
    };

    static inline bool SHOW_DEBUG = false;
    static inline int TIME_LOAD_NB = 10;
    static constexpr std::string_view SESSION_PATH = "analytics/session";

    void OnGameStarted(int level = 1);
    void OnGameFinished(bool win, float score = 0.0f);

    // The current session, made on first access.
    SessionData& GetSession();
    void SessionStart();
    void SessionEnd();

    void InterstitialShow() { AddEvent("interstitial_show"); }
    void InterstitialClick() { AddEvent("interstitial_click"); }
    void RewardedShow() { AddEvent("rewarded_show"); }
    void RewardedClick() { AddEvent("rewarded_click"); }
    void BannerShow() { AddEvent("banner_show"); }
    void BannerClick() { AddEvent("banner_click"); }
    void InappAdShow() { AddEvent("inapp_show"); }
    void InappAdClick() { AddEvent("inapp_click"); }
    void AddCustomEvent(int key, int amount = 1);
    void InAppBought(std::string id, float price, std::string isoCountryCode);

    // Milliseconds of game time since `t`, truncated.
    static int GetPlaytime(double t);
    int GetFps() const;
    int GetFpsNoAds() const;
    int GetFpsAds() const;
    std::string GetMMP() const;
    // Compact JSON of the whole record, as posted / indented JSON of the session alone.
    std::string GetAppJson() const;
    std::string GetSessionJson() const;
    void DebugSession() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void AddEvent(std::string_view key, int amount = 1);
    AppData BuildAppData() const;
    std::shared_ptr<const TenjinData> AttributionRecord() const;
    bool AdvertVisible() const;

    bool _onStart = false;
    AppData _appData;
    std::optional<std::size_t> _gameD;  // index of the open game in the session's games
    double _gamePlaytime = 0;
    double _sessionPlaytime = 0;
    float _timeLoad = 0;
    int _timeNb = 0;
    float _fpsNoAdsTime = 0;
    int _fpsNoAdsNb = 0;
    float _fpsAdsTime = 0;
    int _fpsAdsNb = 0;
    // The first frame after a resume may hold the time spent in the background: it counts in no
    // frame rate.
    bool _skipFrameAfterResume = false;
};
