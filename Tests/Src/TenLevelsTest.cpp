#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Trace.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Tests/Src/ScriptedPlayer.h"

namespace {

constexpr int kLevels = 10;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerLevel = 120 * 60;

// The whole game as it ships (service root, ads and all), played level after level by a player
// that only looks and touches, under several seeds.
class TenLevels : public ::testing::TestWithParam<unsigned> {};

INSTANTIATE_TEST_SUITE_P(Seeds, TenLevels, ::testing::Range(1u, 8u));

TEST_P(TenLevels, TheScriptedPlayerWinsEveryLevel) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("striker-ten-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    std::vector<std::string> trace;
    engine::Trace::Enable(true);
    const auto previous = engine::Trace::SetSink([&](const std::string& line) {
        if (line.find(" state ") != std::string::npos || line.find(" player ") != std::string::npos ||
            line.find(" goal ") != std::string::npos || line.find(" shot ") != std::string::npos ||
            line.find(" ball ") != std::string::npos || line.find(" input ") != std::string::npos ||
            line.find(" touch ") != std::string::npos)
            trace.push_back(line);
    });
    {
        engine::WorldSettings settings;
        settings.dataDir = dataDir;
        settings.seed = GetParam();
        engine::World world(settings);
        world.LoadScene("Scenes/Game");
        ScriptedPlayer player;
        for (int level = 1; level <= kLevels; ++level) {
            const auto& store = *OVBehaviour::DATAMANAGER;
            int frames = 0;
            double kickOff = -1.0;
            while (store.GetLevel() == level && frames++ < kFramesPerLevel) {
                player.Act();
                world.Frame(kFrame);
                const auto state = OVBehaviour::GAME->state();
                if (state == Game::States::Playing && kickOff < 0.0) kickOff = engine::Time::time();
                if (state == Game::States::Lose) break;
            }
            ASSERT_EQ(store.GetLevel(), level + 1) << "level " << level << " not won:\n"
                                                   << ::testing::PrintToString(trace);
            // A level takes half a minute to a minute of play.
            const double played = engine::Time::time() - kickOff;
            RecordProperty("level" + std::to_string(level) + "_seconds", std::to_string(played));
            EXPECT_GE(played, 30.0) << "level " << level;
            EXPECT_LE(played, 60.0) << "level " << level;
            trace.clear();
        }
    }
    engine::Trace::SetSink(previous);
    engine::Trace::Enable(false);
    std::filesystem::remove_all(dataDir);
}

}  // namespace
