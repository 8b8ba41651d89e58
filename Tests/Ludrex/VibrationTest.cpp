/*
 * Checks the haptics service by comparing the list of played presets with what each call should
 * have added. Plays are throttled by preset and key in game time, so tests move the clock with
 * frames and the time scale. A play also needs both the configuration switch and the player's
 * stored switch to be on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Objects/Time.h"
#include "Haptics/Haptics.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/VibrationManager.h"
#include "LudrexTestWorld.h"

namespace {

using engine::HapticPreset;

class Vibration : public ::testing::Test {
protected:
    void SetUp() override {
        run_.Start();
        // Set after the start because the configuration belongs to the root; haptics must be on
        // here before a preset can play.
        config().Vibration = true;
    }
    // The time scale is static, so a test that stops game time must not hand that on to the next.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    static VibrationManager& haptics() { return *OVManager::instance->vibrationManager; }
    static OVConfig& config() { return *OVManager::instance->ovConfig; }
    // Tests compare this list from its first entry, so they count on nothing being played while
    // the world starts.
    static const std::vector<HapticPreset>& played() { return engine::Haptics::played(); }

    LudrexTestWorld run_;
};

TEST_F(Vibration, EachPresetPlaysItsOwnPattern) {
    using Play = void (VibrationManager::*)(float, std::string_view);
    const std::vector<std::pair<Play, HapticPreset>> presets = {
        {&VibrationManager::Selection, HapticPreset::Selection},
        {&VibrationManager::Success, HapticPreset::Success},
        {&VibrationManager::Warning, HapticPreset::Warning},
        {&VibrationManager::Failure, HapticPreset::Failure},
        {&VibrationManager::LightImpact, HapticPreset::LightImpact},
        {&VibrationManager::MediumImpact, HapticPreset::MediumImpact},
        {&VibrationManager::HeavyImpact, HapticPreset::HeavyImpact},
        {&VibrationManager::RigidImpact, HapticPreset::RigidImpact},
        {&VibrationManager::SoftImpact, HapticPreset::SoftImpact},
    };
    std::vector<HapticPreset> expected;
    // Default arguments are not available through a member pointer, so the loop passes both values
    // itself. The nine calls share one frame and the empty key, and all get through because each
    // preset has its own throttle.
    for (const auto& [play, preset] : presets) {
        (haptics().*play)(0.03f, "");
        expected.push_back(preset);
    }
    EXPECT_EQ(played(), expected);
}

TEST_F(Vibration, ThrottlesPerPresetAndKeyInGameTime) {
    haptics().LightImpact();
    haptics().LightImpact();
    haptics().MediumImpact();
    // Another key has its own throttle, so this call plays although LightImpact was refused just
    // above. Three of the four calls get through.
    haptics().LightImpact(0.03f, "other");
    EXPECT_EQ(played(), (std::vector{HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                     HapticPreset::LightImpact}));

    engine::Time::SetTimeScale(0.0f);
    // These frames add no game time at scale 0, so the preset stays throttled. The two frames at
    // scale 1 add 2/60 s, about 0.033 s, which is past the 0.03 s.
    run_.Frames(30);
    haptics().LightImpact();
    EXPECT_EQ(played().size(), 3u);
    engine::Time::SetTimeScale(1.0f);
    run_.Frames(2);
    haptics().LightImpact();
    EXPECT_EQ(played().size(), 4u);
}

TEST_F(Vibration, SmartImpactPicksByStrength) {
    // The values sit close to the borders: 0.67 is heavy while 0.66 is still medium, and 0.33 is
    // still light. 0 is no special case and plays the light preset.
    const std::vector<std::pair<float, HapticPreset>> cases = {
        {0.9f, HapticPreset::HeavyImpact},   {0.67f, HapticPreset::HeavyImpact},
        {0.66f, HapticPreset::MediumImpact}, {0.5f, HapticPreset::MediumImpact},
        {0.33f, HapticPreset::LightImpact},  {0.0f, HapticPreset::LightImpact},
    };
    for (const auto& [impact, preset] : cases) {
        haptics().SmartImpact(impact, 0.03f, std::to_string(impact));  // own keys: no throttling
        ASSERT_FALSE(played().empty());
        EXPECT_EQ(played().back(), preset) << impact;
    }
    EXPECT_EQ(played().size(), cases.size());
}

TEST_F(Vibration, NothingPlaysOrThrottlesWhileHapticsAreOff) {
    auto& data = *OVManager::instance->dataManager;
    // The two switches are turned off one after the other, so each is shown to be enough to stop a
    // play.
    config().Vibration = false;
    haptics().LightImpact();
    config().Vibration = true;
    data.SetVibration(false);
    haptics().LightImpact();
    EXPECT_TRUE(played().empty());

    data.SetVibration(true);
    haptics().LightImpact();  // the refused plays stored no throttle
    EXPECT_EQ(played(), std::vector{HapticPreset::LightImpact});
}

}  // namespace
