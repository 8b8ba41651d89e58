// The haptics stand-in records and traces the presets it is asked to play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Haptics/Haptics.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Plays haptic presets through static calls and checks the two places where they show up: the list
// of played presets and the trace or log output. The fixture loads an empty scene into a world
// whose data directory carries the process id, so test processes running side by side don't share
// it, and removes that directory afterwards. The list is read statically, yet each test expects
// exactly its own plays, so it has to be empty when a test starts.
class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() : world_(Settings()) { world_.LoadEmptyScene("Test"); }
    ~HapticsTest() override { fs::remove_all(dataDir_); }
    static WorldSettings Settings() {
        WorldSettings settings;
        settings.dataDir = dataDir_;
        return settings;
    }
    inline static const fs::path dataDir_ =
        fs::temp_directory_path() / ("striker-haptics-" + std::to_string(getpid()));
    World world_;
};

TEST_F(HapticsTest, RecordsAndTracesPresetsInOrder) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so the previous sink has to be back before
    // this test returns.
    const auto previous = Trace::SetSink([&](const std::string& line) { lines.push_back(line); });
    Trace::Enable(true);
    for (auto preset : {HapticPreset::LightImpact, HapticPreset::Selection, HapticPreset::SoftImpact,
                        HapticPreset::LightImpact}) {
        Haptics::Play(preset);
    }
    Trace::Enable(false);
    Trace::SetSink(previous);

    EXPECT_EQ(Haptics::played(),
              (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::Selection,
                                         HapticPreset::SoftImpact, HapticPreset::LightImpact}));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"0.000 haptic play LightImpact", "0.000 haptic play Selection",
                                        "0.000 haptic play SoftImpact", "0.000 haptic play LightImpact"}));
}

TEST_F(HapticsTest, PresetValuesFollowTheDeviceLibrary) {
    // Callers pass the library's numbers; 4 is the light impact and 8 the last preset.
    Haptics::Play(static_cast<HapticPreset>(4));
    Haptics::Play(static_cast<HapticPreset>(8));
    // Capturing starts after the two valid plays, so the error found below comes from value 9.
    LogCapture logs;
    Haptics::Play(static_cast<HapticPreset>(9));
    EXPECT_TRUE(logs.Contains("no preset with value 9", LogLevel::Error));
    // The refused value leaves no entry.
    EXPECT_EQ(Haptics::played(),
              (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::SoftImpact}));
}

}  // namespace
}  // namespace engine
