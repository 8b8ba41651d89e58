#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Tests/Src/LevelRun.h"

namespace {

constexpr int kLevels = 10;

// The skilled scripted player wins every level in a row, whatever the seed.
class TenLevels : public ::testing::TestWithParam<int> {};

TEST_P(TenLevels, TheScriptedPlayerWinsEveryLevel) {
    LevelRun run(static_cast<std::uint32_t>(GetParam()), ScriptedPlayer::Style::Skilled);
    for (int level = 1; level <= kLevels; ++level) {
        const auto result = run.PlayLevel();
        ASSERT_TRUE(result.won) << "level " << level << " not won:\n"
                                << ::testing::PrintToString(run.trace());
        RecordProperty("level" + std::to_string(level) + "_seconds", std::to_string(result.seconds));
        // A level takes twenty seconds to a minute of play (passes to allies skip ground).
        EXPECT_GE(result.seconds, 20.0) << "level " << level;
        EXPECT_LE(result.seconds, 60.0) << "level " << level;
        run.ClearTrace();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TenLevels, ::testing::Range(1, 8));

// Pressing Play and never touching the screen loses the first level: the opponents run at the
// ball and take it, or knock the player down.
TEST(TenLevelsIdle, DoingNothingLosesTheFirstLevel) {
    int losses = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        LevelRun run(static_cast<std::uint32_t>(seed), ScriptedPlayer::Style::PlayOnly);
        if (run.PlayLevel().won) continue;
        ++losses;
        const auto& trace = run.trace();
        const auto chase = std::find_if(trace.begin(), trace.end(), [](const std::string& line) {
            return line.find(" opponent chase ") != std::string::npos;
        });
        EXPECT_LT(chase - trace.begin(),
                  std::find_if(trace.begin(), trace.end(),
                               [](const std::string& line) { return line.ends_with(" state Lose"); }) -
                      trace.begin())
            << "seed " << seed << ": no opponent chased before the loss\n"
            << ::testing::PrintToString(trace);
    }
    EXPECT_GE(losses, 8);
}

// The difficulty curve: a simple player that keeps to the ball's lane and presses the middle button
// wins most first levels and few tenth ones.
TEST(TenLevelsCurve, TheSimplePlayersWinsFallFromTheFirstLevelToTheTenth) {
    constexpr int kSeeds = 20;
    std::vector<int> wins(kLevels + 1, 0);
    for (int level = 1; level <= kLevels; ++level) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
            LevelRun run(static_cast<std::uint32_t>(seed), ScriptedPlayer::Style::LaneOnly);
            run.SkipTo(level);
            const bool won = run.PlayLevel().won;
            wins[static_cast<size_t>(level)] += won;
        }
        std::printf("level %d: the simple player wins %d of %d seeds\n", level,
                    wins[static_cast<size_t>(level)], kSeeds);
    }
    EXPECT_GT(wins[1], kSeeds / 2);
    EXPECT_LT(wins[kLevels], kSeeds / 4);
    const int firstHalf = wins[1] + wins[2] + wins[3] + wins[4] + wins[5];
    const int secondHalf = wins[6] + wins[7] + wins[8] + wins[9] + wins[10];
    EXPECT_GT(firstHalf, secondHalf);
}

}  // namespace
