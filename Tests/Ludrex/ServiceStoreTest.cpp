#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"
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
        run_.Start();
        engine::AnalyticsSdk::ClearEvents();
    }
    OVDataManager& data() { return *OVManager::instance->dataManager; }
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
    PlayerPrefs::SetInt("COINS", 5);
    EXPECT_FALSE(ADataManager::HasKey("COINS"));
}

TEST_F(ServiceStore, BoolsAreTrueOnlyForAStoredOne) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    for (const Case& c :
         {Case{1, false, true}, Case{2, true, false}, Case{-1, true, false}, Case{0, true, false},
          Case{std::nullopt, true, true}, Case{std::nullopt, false, false}}) {
        PlayerPrefs::DeleteKey("FLAG1");
        if (c.stored) PlayerPrefs::SetInt("FLAG1", *c.stored);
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
    PlayerPrefs::SetString("AMBREL_REVENUE1", "[1, 2");
    EXPECT_TRUE(data().GetAmbrelRevenue().empty());
    EXPECT_TRUE(log.Contains("AMBREL_REVENUE1", engine::LogLevel::Error));
}

TEST_F(ServiceStore, DeleteAllErasesOnlyWhenForced) {
    ADataManager::SetInt("LEVEL", 4);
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
    EXPECT_TRUE(ADataManager::HasKey(OVDataManager::TIMESTAMP));
    EXPECT_LE(data().GetDiffTimestamp(), 5);
}

TEST_F(ServiceStore, TogglesTreatAnyOtherStoredValueAsOff) {
    PlayerPrefs::SetInt("SOUNDEFFECT1", 2);
    EXPECT_FALSE(data().GetSoundEffect());
    data().ToggleSoundEffect();
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDEFFECT1"), 1);
    data().ToggleSoundEffect();
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDEFFECT1"), 0);
}

TEST_F(ServiceStore, MilestonesFireOncePerInstallation) {
    for (int i = 0; i < 21; ++i) data().IncrementInterstitialsNb();
    EXPECT_EQ(AnalyticsNames(),
              (std::vector<std::string>{"ov_10_interstitials_watched", "ov_15_interstitials_watched",
                                        "ov_20_interstitials_watched"}));
    EXPECT_TRUE(data().IsMmpEventSent("10_interstitials_watched"));

    engine::AnalyticsSdk::ClearEvents();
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
    PlayerPrefs::DeleteAll();
    run_.Stop();
    run_.Start();
    EXPECT_TRUE(ADataManager::HasKey(OVDataManager::TIMESTAMP));
    engine::AnalyticsSdk::ClearEvents();
    for (int i = 0; i < 2; ++i) data().IncrementRewardedsNb();
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"ov_2_rewardeds_watched"});
}

}  // namespace
