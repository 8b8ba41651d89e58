#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ludrex/Scripts/BaseManager.h"

// The analytics session recorder, as far as the root and the ad service use it so far: told when a
// level starts and finishes, counting the ad service's session events and holding the session's
// paid impressions.
class AnalyticsManager : public BaseManager {
public:
    // One paid impression.
    struct AdData {
        float revenue = 0;
        std::string country_code;
        std::optional<std::string> currency;
        std::string network_name;
        std::string ad_unit_id;
        std::string network_placement;
        std::string placement;
        std::string creative_id;
    };
    struct SessionData {
        std::vector<std::pair<std::string, int>> events;  // event name to count, in first-use order
        std::vector<AdData> ads_interstitial;
        std::vector<AdData> ads_rewarded;
        std::vector<AdData> ads_banner;
    };

    void Awake() override;
    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete, float score);

    // The current session, made on first use.
    SessionData& GetSession();
    void InterstitialShow() { AddEvent("interstitial_show"); }
    void InterstitialClick() { AddEvent("interstitial_click"); }
    void RewardedShow() { AddEvent("rewarded_show"); }
    void RewardedClick() { AddEvent("rewarded_click"); }
    void BannerShow() { AddEvent("banner_show"); }
    void BannerClick() { AddEvent("banner_click"); }

private:
    void AddEvent(std::string_view name);

    std::optional<SessionData> _session;
};
