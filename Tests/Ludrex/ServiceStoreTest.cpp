/*
 * Checks the saved data of the services from two sides: through ADataManager and OVDataManager,
 * and through raw PlayerPrefs, so that the exact stored keys and values are pinned too. The
 * fixture starts a LudrexTestWorld for each test, and the root it brings up owns the dataManager
 * under test. Milestone tests compare the names of recorded analytics events, while tests with bad
 * stored values read captured log lines. Two tests stop and start the same world to see what a
 * later launch makes of the stored values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "Engine/Runtime/Debug.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Ludrex/Scripts/Abstracts/ADataManager.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "LudrexTestWorld.h"
#include "Sdk/AnalyticsSdk.h"

namespace {

using engine::PlayerPrefs;

class ServiceStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The start has to come first, since data() dereferences OVManager::instance without a
        // check. Clearing the events afterwards drops whatever the start may have sent, so
        // AnalyticsNames() holds what the test itself causes.
        run_.Start();
        engine::AnalyticsSdk::ClearEvents();
    }
    OVDataManager& data() { return *OVManager::instance->dataManager; }
    // Names keep the order of events() and their repeats, so comparing the vector pins sequence
    // and count as well as spelling.
    std::vector<std::string> AnalyticsNames() {
        std::vector<std::string> names;
        for (const auto& event : engine::AnalyticsSdk::events()) names.push_back(event.name);
        return names;
    }
    LudrexTestWorld run_;
};

TEST_F(ServiceStore, KeysCarryTheFormatSuffix) {
    EXPECT_EQ(ADataManager::GetKey("LEVEL"), "LEVEL1");
    EXPECT_EQ(ADataManager::GetKey(""), "1");
    // Stored without the suffix, this value is invisible to the services: HasKey("COINS") asks for
    // "COINS1".
    PlayerPrefs::SetInt("COINS", 5);
    EXPECT_FALSE(ADataManager::HasKey("COINS"));
}

// The default counts only when nothing is stored. A stored 2 with the default true still reads as
// false, because any stored number other than 1 means false.
TEST_F(ServiceStore, BoolsAreTrueOnlyForAStoredOne) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    for (const Case& c :
         {Case{1, false, true}, Case{2, true, false}, Case{-1, true, false}, Case{0, true, false},
          Case{std::nullopt, true, true}, Case{std::nullopt, false, false}}) {
        // Without this delete, the cases with nothing stored would read the 0 left by the case
        // before them and get false instead of their default.
        PlayerPrefs::DeleteKey("FLAG1");
        if (c.stored) PlayerPrefs::SetInt("FLAG1", *c.stored);
        // 99 is not among the stored values, so in a failure message it marks a case with nothing
        // stored.
        EXPECT_EQ(ADataManager::GetBool("FLAG", c.defaultValue), c.expected) << c.stored.value_or(99);
    }
    ADataManager::SetBool("FLAG", true);
    EXPECT_EQ(ADataManager::GetInt("FLAG"), 1);
}

TEST_F(ServiceStore, RecordsRoundTripAndUnreadableTextFallsBackToEmpty) {
    EXPECT_TRUE(data().GetAmbrelRevenue().empty());
    data().SetAmbrelRevenue({{"interstitial", 0.25}});
    EXPECT_EQ(PlayerPrefs::GetString("AMBREL_REVENUE1"), R"({"interstitial":0.25})");
    EXPECT_DOUBLE_EQ(data().GetAmbrelRevenue().at("interstitial"), 0.25);

    engine::LogCapture log;
    // The array is cut off before its closing bracket, so it cannot be parsed. The getter must
    // then give an empty record and log an error naming the suffixed key.
    PlayerPrefs::SetString("AMBREL_REVENUE1", "[1, 2");
    EXPECT_TRUE(data().GetAmbrelRevenue().empty());
    EXPECT_TRUE(log.Contains("AMBREL_REVENUE1", engine::LogLevel::Error));
}

TEST_F(ServiceStore, DeleteAllErasesOnlyWhenForced) {
    ADataManager::SetInt("LEVEL", 4);
    // This key lacks the suffix, so its loss below shows that a forced erase clears the whole of
    // PlayerPrefs and not just the services' own keys.
    PlayerPrefs::SetInt("COINS", 9);
    ADataManager::DeleteAll();
    EXPECT_TRUE(ADataManager::HasKey("LEVEL"));
    ADataManager::DeleteAll(true);
    EXPECT_FALSE(ADataManager::HasKey("LEVEL"));
    EXPECT_FALSE(PlayerPrefs::HasKey("COINS"));
}

TEST_F(ServiceStore, AFreshInstallationReadsTheDefaults) {
    EXPECT_TRUE(data().GetVibration() && data().GetSoundEffect() && data().GetSoundMusic());
    EXPECT_EQ(data().GetLanguage(), "EN");
    EXPECT_TRUE(data().GetGdprAds() && data().GetGdprAnalytics());
    // The start itself wrote the time stamp; the test did not. The bound of 5 leaves room for a
    // slow run instead of asking for a difference of exactly 0.
    EXPECT_TRUE(ADataManager::HasKey(OVDataManager::TIMESTAMP));
    EXPECT_LE(data().GetDiffTimestamp(), 5);
}

TEST_F(ServiceStore, TogglesTreatAnyOtherStoredValueAsOff) {
    // A stored 2 reads as off, so the first toggle switches on and writes 1. The second finds that
    // 1 and writes 0.
    PlayerPrefs::SetInt("SOUNDEFFECT1", 2);
    EXPECT_FALSE(data().GetSoundEffect());
    data().ToggleSoundEffect();
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDEFFECT1"), 1);
    data().ToggleSoundEffect();
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDEFFECT1"), 0);
}

TEST_F(ServiceStore, MilestonesFireOncePerInstallation) {
    // Counts run from 1 to 21 and pass 10, 15 and 20 on the way; the last step shows that nothing
    // more is sent after 20.
    for (int i = 0; i < 21; ++i) data().IncrementInterstitialsNb();
    EXPECT_EQ(AnalyticsNames(),
              (std::vector<std::string>{"ov_10_interstitials_watched", "ov_15_interstitials_watched",
                                        "ov_20_interstitials_watched"}));
    // The flag is stored under the event name without its "ov_" prefix.
    EXPECT_TRUE(data().IsMmpEventSent("10_interstitials_watched"));

    engine::AnalyticsSdk::ClearEvents();
    // The five calls send 2, 1, 1, 1 and 2 events. Each sends ov_level_finished, with either flag;
    // the first call for level 3 and the one for level 500 send a milestone before it, and the
    // repeat of level 3 does not.
    data().IncrementLevelPlayed(3, true);
    data().IncrementLevelPlayed(3, true);
    data().IncrementLevelPlayed(5, false);
    data().IncrementLevelPlayed(60, true);
    data().IncrementLevelPlayed(500, true);
    EXPECT_EQ(AnalyticsNames(),
              (std::vector<std::string>{"ov_3_level_reached", "ov_level_finished", "ov_level_finished",
                                        "ov_level_finished", "ov_level_finished", "ov_500_level_reached",
                                        "ov_level_finished"}));
}

TEST_F(ServiceStore, AnEraseLetsMilestonesFireAgainAndRewritesTheFirstLaunchTime) {
    for (int i = 0; i < 2; ++i) data().IncrementRewardedsNb();
    // The erase comes before the restart, so the second start finds an empty store and has to
    // write the first-launch time again.
    PlayerPrefs::DeleteAll();
    run_.Stop();
    run_.Start();
    EXPECT_TRUE(ADataManager::HasKey(OVDataManager::TIMESTAMP));
    // Events of the first round would otherwise stay in the list and hide whether the second round
    // sent its own.
    engine::AnalyticsSdk::ClearEvents();
    for (int i = 0; i < 2; ++i) data().IncrementRewardedsNb();
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"ov_2_rewardeds_watched"});
}

// Every stored count goes one up; one at the largest int or below zero is no count to go on from.
TEST_F(ServiceStore, CountsAtTheLargestIntStayThereAndNegativeOnesStartAgain) {
    struct Counter {
        const char* key;
        // A plain function pointer is enough because the lambdas below capture nothing, and it
        // lets four different methods run through one loop.
        void (*increment)(OVDataManager&);
    };
    const Counter counters[] = {
        {"OV_PLAYER_LAUNCH_COUNT1", [](OVDataManager& d) { d.IncrementPlayerLaunchCount(); }},
        {"OV_PLAYER_GAME_COUNT1", [](OVDataManager& d) { d.IncrementPlayerGameCount(); }},
        {"INTERSTITIALS_NB1", [](OVDataManager& d) { d.IncrementInterstitialsNb(); }},
        {"REWARDEDS_NB1", [](OVDataManager& d) { d.IncrementRewardedsNb(); }},
    };
    for (const Counter& counter : counters) {
        SCOPED_TRACE(counter.key);
        // Traced: the largest int stays as it is with one log line, -7 becomes 1 with one log
        // line, and 41 becomes 42 in silence. Adding one to the largest int would be undefined
        // behaviour in C++.
        for (const auto& [stored, after] :
             {std::pair{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}, std::pair{-7, 1},
              std::pair{41, 42}}) {
            PlayerPrefs::SetInt(counter.key, stored);
            // A new capture for each pair keeps the line count to this single increment.
            engine::LogCapture log;
            counter.increment(data());
            EXPECT_EQ(PlayerPrefs::GetInt(counter.key), after) << stored;
            const bool sound = stored == 41;
            EXPECT_EQ(log.lines().size(), sound ? 0u : 1u) << stored;
            if (!sound) {
                EXPECT_NE(log.lines().front().text.find(counter.key), std::string::npos);
            }
        }
    }
}

TEST_F(ServiceStore, TheRootCountsLaunchesAndGamesWithoutOverflowing) {
    PlayerPrefs::SetInt("OV_PLAYER_LAUNCH_COUNT1", std::numeric_limits<int>::max());
    PlayerPrefs::SetInt("OV_PLAYER_GAME_COUNT1", std::numeric_limits<int>::max());
    run_.Stop();
    // The capture opens before the restart because the launch is counted during the start or the
    // frame after it; opened later, it could miss that message. The two expected lines are one for
    // launches and one for games.
    engine::LogCapture log;
    run_.Start();
    run_.Frames(1);
    OVManager::instance->OnGameStarted(1);
    EXPECT_EQ(data().GetPlayerLaunchCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(data().GetPlayerGameCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(log.Count("is at the largest int"), 2u);
}

}  // namespace
