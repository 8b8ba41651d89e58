/*
 * Gives typed access to the player's saved values, each kept through ADataManager under its own
 * key. Nothing is cached here: getters read the store and setters write to it, so separate calls
 * see each other's changes. The interstitial, rewarded and level counters also feed CheckMmpEvent,
 * which reports a milestone once and remembers that in the same store.
 */
#include "Ludrex/Scripts/OVDataManager.h"

#include <chrono>

#include "Ludrex/Scripts/Abstracts/ADataManager.h"
#include "Ludrex/Scripts/Mmp/MmpManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Sdk/AnalyticsSdk.h"

ENGINE_COMPONENT(OVDataManager, -15)

void OVDataManager::Awake() {
    if (auto* root = ovManager()) root->dataManager = this;
    // Written only when the key is absent, so it keeps the time of the first run; GetDiffTimestamp
    // measures from it.
    if (!ADataManager::HasKey(TIMESTAMP)) ADataManager::SetInt(TIMESTAMP, GetTimestamp());
}

int OVDataManager::GetPlayerLaunchCount() const {
    return ADataManager::GetInt(PLAYER_LAUNCH_COUNT);
}
void OVDataManager::SetPlayerLaunchCount(int count) {
    ADataManager::SetInt(PLAYER_LAUNCH_COUNT, count);
}
void OVDataManager::IncrementPlayerLaunchCount() {
    SetPlayerLaunchCount(ADataManager::CountAfter(PLAYER_LAUNCH_COUNT, GetPlayerLaunchCount()));
}
int OVDataManager::GetPlayerGameCount() const {
    return ADataManager::GetInt(PLAYER_GAME_COUNT);
}
void OVDataManager::SetPlayerGameCount(int count) {
    ADataManager::SetInt(PLAYER_GAME_COUNT, count);
}
void OVDataManager::IncrementPlayerGameCount() {
    SetPlayerGameCount(ADataManager::CountAfter(PLAYER_GAME_COUNT, GetPlayerGameCount()));
}

std::string OVDataManager::GetAdvertisingId() const {
    return ADataManager::GetString(ADVERTISING_ID);
}
void OVDataManager::SetAdvertisingId(std::string_view id) {
    ADataManager::SetString(ADVERTISING_ID, id);
}
bool OVDataManager::GetIosConsentFlowShown() const {
    return ADataManager::GetBool(IOS_CONSENT_SHOWN);
}
void OVDataManager::SetIosConsentFlowShown() {
    ADataManager::SetBool(IOS_CONSENT_SHOWN, true);
}

// Only a stored 1 counts as on; 0 or another number reads as off. The default applies when the key
// has no value.
bool OVDataManager::ReadSwitch(std::string_view key, int defaultValue) {
    return ADataManager::GetInt(key, defaultValue) == 1;
}

// Flips the value as ReadSwitch sees it. With nothing stored and a default of 1 the switch reads
// on, so the first toggle stores 0; the next one stores 1.
void OVDataManager::ToggleSwitch(std::string_view key, int defaultValue) {
    ADataManager::SetInt(key, ReadSwitch(key, defaultValue) ? 0 : 1);
}

bool OVDataManager::GetVibration() const {
    return ReadSwitch(VIBRATION, DEFAULT_VIBRATION);
}
void OVDataManager::ToggleVibration() {
    ToggleSwitch(VIBRATION, DEFAULT_VIBRATION);
}
void OVDataManager::SetVibration(bool on) {
    ADataManager::SetInt(VIBRATION, on ? 1 : 0);
}
bool OVDataManager::GetSoundEffect() const {
    return ReadSwitch(SOUNDEFFECT, DEFAULT_SOUNDEFFECT);
}
void OVDataManager::ToggleSoundEffect() {
    ToggleSwitch(SOUNDEFFECT, DEFAULT_SOUNDEFFECT);
}
void OVDataManager::SetSoundEffect(bool on) {
    ADataManager::SetInt(SOUNDEFFECT, on ? 1 : 0);
}
bool OVDataManager::GetSoundMusic() const {
    return ReadSwitch(SOUNDMUSIC, DEFAULT_SOUNDMUSIC);
}
void OVDataManager::ToggleSoundMusic() {
    ToggleSwitch(SOUNDMUSIC, DEFAULT_SOUNDMUSIC);
}
void OVDataManager::SetSoundMusic(bool on) {
    ADataManager::SetInt(SOUNDMUSIC, on ? 1 : 0);
}

void OVDataManager::SetPlayerSample(std::string_view sample) {
    ADataManager::SetString(AB_PLAYER_SAMPLE, sample);
}
std::string OVDataManager::GetPlayerSample() const {
    return ADataManager::GetString(AB_PLAYER_SAMPLE);
}
bool OVDataManager::HasPlayerSample() const {
    return ADataManager::HasKey(AB_PLAYER_SAMPLE);
}
void OVDataManager::DeletePlayerSample() {
    ADataManager::DeleteKey(AB_PLAYER_SAMPLE);
}

OVDataManager::RevenueMap OVDataManager::GetAmbrelRevenue() const {
    return ADataManager::GetObject<RevenueMap>(AMBREL_REVENUE);
}
void OVDataManager::SetAmbrelRevenue(const RevenueMap& revenue) {
    ADataManager::SetObject(AMBREL_REVENUE, revenue);
}

void OVDataManager::SetLanguage(std::string_view code) {
    ADataManager::SetString(LANGUAGE, code);
}
// Answers "EN" when nothing is stored, so this alone cannot tell a chosen "EN" from no choice.
// HasLanguage makes that difference, and I18nManager::Awake relies on it to pick the first
// language.
std::string OVDataManager::GetLanguage() const {
    return ADataManager::GetString(LANGUAGE, "EN");
}
bool OVDataManager::HasLanguage() const {
    return ADataManager::HasKey(LANGUAGE);
}

void OVDataManager::SetGdprAds(bool value) {
    ADataManager::SetBool(GDPR_ADS, value);
}
// Reads true until a value has been stored; only an explicit false turns it off. GetGdprAnalytics
// follows the same rule.
bool OVDataManager::GetGdprAds() const {
    return ADataManager::GetBool(GDPR_ADS, true);
}
void OVDataManager::SetGdprAnalytics(bool value) {
    ADataManager::SetBool(GDPR_ANALYTICS, value);
}
bool OVDataManager::GetGdprAnalytics() const {
    return ADataManager::GetBool(GDPR_ANALYTICS, true);
}

int OVDataManager::GetInterstitialsNb() const {
    return ADataManager::GetInt(INTERSTITIALS_NB);
}

void OVDataManager::IncrementInterstitialsNb() {
    // The new count is worked out once and used for both the store and the milestone check, so the
    // reported number is the saved one.
    const int count = ADataManager::CountAfter(INTERSTITIALS_NB, GetInterstitialsNb());
    ADataManager::SetInt(INTERSTITIALS_NB, count);
    CheckMmpEvent(count, _interstitialsWatchedMilestones, "_interstitials_watched");
}

int OVDataManager::GetRewardedsNb() const {
    return ADataManager::GetInt(REWARDEDS_NB);
}

void OVDataManager::IncrementRewardedsNb() {
    const int count = ADataManager::CountAfter(REWARDEDS_NB, GetRewardedsNb());
    ADataManager::SetInt(REWARDEDS_NB, count);
    CheckMmpEvent(count, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void OVDataManager::IncrementLevelPlayed(int level, bool win) {
    // Only a win can reach a level milestone, while the analytics event below is logged for wins
    // and losses alike. The level is compared as given and not saved here.
    if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
    engine::AnalyticsSdk::LogEvent("ov_level_finished");
}

int OVDataManager::GetTimestamp() {
    using namespace std::chrono;
    // Divides before narrowing, because a present-day millisecond count does not fit a 32-bit int.
    // For example, 1700000000123 ms becomes 1700000000 s, which fits.
    return static_cast<int>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() /
                            1000);
}

// The result is in seconds and follows the system clock, so it can shrink or turn negative if the
// clock is set back.
int OVDataManager::GetDiffTimestamp() const {
    return GetTimestamp() - ADataManager::GetInt(TIMESTAMP);
}

bool OVDataManager::GetDebugWindowOpened() const {
    return ADataManager::GetBool(DEBUG_OPENED);
}
void OVDataManager::SetDebugWindowOpened(bool opened) {
    ADataManager::SetBool(DEBUG_OPENED, opened);
}

// Each event has its own flag, stored under MMP_EVENT followed by the event name. SetMmpEventSent
// must build the key in the same way, or sent events would look unsent.
bool OVDataManager::IsMmpEventSent(std::string_view name) const {
    return ADataManager::GetBool(std::string(MMP_EVENT).append(name));
}

void OVDataManager::SetMmpEventSent(std::string_view name, bool value) {
    ADataManager::SetBool(std::string(MMP_EVENT).append(name), value);
}

// Reports a value that equals a milestone, once per event name. With value 10, ending
// "_level_reached" and 10 among the milestones, the name is "10_level_reached"; it goes to the
// providers, is flagged as sent, and is logged as "ov_10_level_reached". A later call with 10
// finds the flag and does nothing.
void OVDataManager::CheckMmpEvent(int value, std::span<const int> milestones, std::string_view endString) {
    const std::string name = std::to_string(value).append(endString);
    for (int milestone : milestones) {
        // The match is exact, so a value that jumps from 9 to 11 does not report milestone 10.
        if (milestone != value || IsMmpEventSent(name)) continue;
        if (auto* mmp = RootSlot(&OVManager::mmpManager, "mmpManager")) mmp->SendEvent(name);
        // The flag is stored whether or not a provider manager was found, and it lasts across runs
        // because it lives in the saved data.
        SetMmpEventSent(name);
        engine::AnalyticsSdk::LogEvent("ov_" + name);
        return;
    }
}
