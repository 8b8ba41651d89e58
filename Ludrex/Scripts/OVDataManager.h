/*
 * Declares the typed front of the saved player data: string keys, default values and one group of
 * accessors per value, so that callers never spell a key themselves. Other managers write through
 * it and read back: the root stores the launch and game counts and reports finished levels, the
 * request manager saves the advertising id, and the settings screen toggles switches and then
 * reads them again for its colours. Advert and level counts also feed milestone lists, whose
 * events are meant to go out once per installation.
 */
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "Ludrex/Scripts/BaseManager.h"

// The service library's persistent store: counters, switches, language, consent, advertising id,
// A/B sample, pooled ad revenue and the milestone events of watched adverts and won levels.
class OVDataManager : public BaseManager {
public:
    // The keys name data already saved on players' devices. Changing the text of one, even just to
    // add or drop the OV_ prefix, would leave the saved value behind under the old key.
    static constexpr std::string_view PLAYER_LAUNCH_COUNT = "OV_PLAYER_LAUNCH_COUNT";
    static constexpr std::string_view PLAYER_GAME_COUNT = "OV_PLAYER_GAME_COUNT";
    static constexpr std::string_view ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr std::string_view IOS_CONSENT_SHOWN = "IOS_CONSENT_SHOWN";
    static constexpr std::string_view VIBRATION = "VIBRATION";
    static constexpr std::string_view SOUNDEFFECT = "SOUNDEFFECT";
    static constexpr std::string_view SOUNDMUSIC = "SOUNDMUSIC";
    static constexpr std::string_view AB_PLAYER_SAMPLE = "OV_PLAYER_SAMPLE";
    static constexpr std::string_view AMBREL_REVENUE = "AMBREL_REVENUE";
    static constexpr std::string_view LANGUAGE = "LANGUAGE";
    static constexpr std::string_view GDPR_ADS = "GDPR_ADS";
    static constexpr std::string_view GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static constexpr std::string_view INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static constexpr std::string_view REWARDEDS_NB = "REWARDEDS_NB";
    static constexpr std::string_view TIMESTAMP = "TIMESTAMP";
    static constexpr std::string_view DEBUG_OPENED = "DEBUG_OPENED";
    static constexpr std::string_view MMP_EVENT = "MMP_EVENT_";
    // Kept as ints because ReadSwitch and ToggleSwitch take an int default. Reading and toggling
    // one key must use the same default, or the first toggle of an unsaved switch would start from
    // another state than the one shown.
    static constexpr int DEFAULT_VIBRATION = 1;
    static constexpr int DEFAULT_SOUNDEFFECT = 1;
    static constexpr int DEFAULT_SOUNDMUSIC = 1;

    using RevenueMap = std::map<std::string, double>;

    void Awake() override;

    // The root's Start reads this count, passes it through ADataManager::CountAfter and saves the
    // result with the setter. Code that runs before that Start therefore still sees the number of
    // the previous launch.
    int GetPlayerLaunchCount() const;
    void SetPlayerLaunchCount(int count);
    void IncrementPlayerLaunchCount();
    int GetPlayerGameCount() const;
    void SetPlayerGameCount(int count);
    void IncrementPlayerGameCount();

    std::string GetAdvertisingId() const;
    void SetAdvertisingId(std::string_view id);
    bool GetIosConsentFlowShown() const;
    void SetIosConsentFlowShown();

    bool GetVibration() const;
    void ToggleVibration();
    void SetVibration(bool on);
    bool GetSoundEffect() const;
    void ToggleSoundEffect();
    void SetSoundEffect(bool on);
    bool GetSoundMusic() const;
    void ToggleSoundMusic();
    void SetSoundMusic(bool on);

    void SetPlayerSample(std::string_view sample);
    std::string GetPlayerSample() const;
    bool HasPlayerSample() const;
    void DeletePlayerSample();

    // The map is returned by value, so adding revenue takes three steps: get the map, change the
    // copy, and hand the whole map to SetAmbrelRevenue. Changes to the copy alone are not saved.
    RevenueMap GetAmbrelRevenue() const;
    void SetAmbrelRevenue(const RevenueMap& revenue);

    void SetLanguage(std::string_view code);
    std::string GetLanguage() const;
    bool HasLanguage() const;

    void SetGdprAds(bool value);
    bool GetGdprAds() const;
    void SetGdprAnalytics(bool value);
    bool GetGdprAnalytics() const;

    int GetInterstitialsNb() const;
    void IncrementInterstitialsNb();
    int GetRewardedsNb() const;
    void IncrementRewardedsNb();
    // The root calls this for lost levels too, with `win` false, and passes the level given when
    // the game started.
    void IncrementLevelPlayed(int level, bool win);

    // Whole seconds since 1970-01-01 UTC.
    static int GetTimestamp();
    // Seconds since the first launch.
    int GetDiffTimestamp() const;

    bool GetDebugWindowOpened() const;
    void SetDebugWindowOpened(bool opened = true);

    bool IsMmpEventSent(std::string_view name) const;
    void SetMmpEventSent(std::string_view name, bool value = true);

private:
    static bool ReadSwitch(std::string_view key, int defaultValue);
    static void ToggleSwitch(std::string_view key, int defaultValue);
    // Sends the milestone event of `value` once per installation, when it is one of `milestones`.
    void CheckMmpEvent(int value, std::span<const int> milestones, std::string_view endString);

    // A count must equal an entry, not just pass it: 10 is a milestone, 11 to 14 are not, 15 is
    // the next.
    const std::array<int, 3> _interstitialsWatchedMilestones{10, 15, 20};
    const std::array<int, 3> _rewardedsWatchedMilestones{2, 5, 7};
    // The size is written out by hand and must match the list: with fewer than 17 numbers the rest
    // would be filled with 0, which would make 0 a milestone.
    const std::array<int, 17> _levelsReachedMilestones{3,  5,   7,   10,  15,  20,  25,  30, 40,
                                                       50, 100, 150, 200, 250, 300, 400, 500};
};
