/*
 * Boots the game's service root from its real content and checks that the content is complete:
 * every manager slot is filled, the features are on and each language can be selected. The fixture
 * gives every test a new world over an empty data folder, loads a scene and runs two frames. A log
 * capture spans the whole run, and two of the tests fail on any error line in it, which brings out
 * content problems that no direct check names.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Engine/Objects/World.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/ABTestingManager.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/AnalyticsManager.h"
#include "Ludrex/Scripts/I18n/I18nManager.h"
#include "Ludrex/Scripts/I18n/I18nResourcesManager.h"
#include "Ludrex/Scripts/Mmp/MmpManager.h"
#include "Ludrex/Scripts/NoInternetManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/PushNotificationManager.h"
#include "Ludrex/Scripts/Settings/SettingManager.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "Ludrex/Scripts/VibrationManager.h"

namespace {

using engine::LogLevel;

// The game's own service root, booted from the real content as the game boots it.
class ServiceRoot : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier process with the same id may have left, so the run starts without
        // stored player data.
        std::filesystem::remove_all(dataDir_);
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.resourceRoots = {STRIKER_RESOURCES_DIR};
        world_ = std::make_unique<engine::World>(settings);
        world_->LoadEmptyScene("Game");
        for (int i = 0; i < 2; ++i) world_->Frame(1.0 / 60);
    }
    void TearDown() override {
        // The world goes first, so that nothing it still writes while closing lands in a folder
        // already removed.
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    OVManager& root() { return *OVManager::instance; }

    // Declared before the world, so it is in place for the boot lines and is destroyed after the
    // world.
    engine::LogCapture log_;
    const std::filesystem::path dataDir_ =
        std::filesystem::temp_directory_path() / ("striker-service-root-" + std::to_string(getpid()));
    std::unique_ptr<engine::World> world_;
};

TEST_F(ServiceRoot, TheGamesTemplateFillsEverySlotWithoutAnError) {
    // Stops the test here if there is no root, since root() dereferences the instance.
    ASSERT_TRUE(OVManager::instance);
    EXPECT_TRUE(root().ovConfig);
    EXPECT_TRUE(root().dataManager);
    EXPECT_TRUE(root().vibrationManager);
    EXPECT_TRUE(root().i18nManager && root().i18nManager->i18NResourcesManager);
    EXPECT_TRUE(root().noInternetManager);
    EXPECT_TRUE(root().pushNotificationManager);
    EXPECT_TRUE(root().abTestingManager);
    EXPECT_TRUE(root().analyticsManager);
    EXPECT_TRUE(root().mmpManager);
    EXPECT_TRUE(root().soundManager);
    EXPECT_TRUE(root().adsManager);
    EXPECT_TRUE(root().settingManager && root().settingManager->debugWindow);
    EXPECT_EQ(log_.Count("[Ludrex] OVManager : Initialize !"), 1u);
    for (const auto& line : log_.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(ServiceRoot, TheGamesConfigurationSwitchesEveryFeatureOn) {
    const OVConfig& config = *root().ovConfig;
    EXPECT_TRUE(config.SoundEffect && config.SoundMusic && config.Vibration);
    EXPECT_FALSE(config.gameOvId.empty());
}

TEST_F(ServiceRoot, EveryLanguageTranslatesEveryLabelOfTheSettingsScreen) {
    root().settingManager->Show();  // its labels register once their objects are active
    auto& languages = *root().i18nManager;
    ASSERT_GE(languages.i18NResourcesManager->i18ns.size(), 2u);
    // Drops the lines from booting and opening the screen, so the final check covers only the
    // language switches.
    log_.Clear();
    for (const auto& [code, table] : languages.i18NResourcesManager->i18ns) {
        // Labels are not compared one by one. A switch that logs an error fails the check after
        // the loop, which prints the text of that line.
        languages.SetLanguage(code);
        EXPECT_NE(languages.GetCurrentSprite(), nullptr) << "flag of " << code;
    }
    for (const auto& line : log_.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
