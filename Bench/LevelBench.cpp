// A whole level played headless by the scripted player (the one that wins the ten levels in the
// tests): how many seconds of game the engine and the game simulate per second of wall time, and
// how much of that time Bullet's own step takes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Bench/BenchRatios.h"
#include "Bench/GameWorld.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Physics/PhysicsWorld.h"
#include "Src/Scripts/Game.h"
#include "Tests/Src/ScriptedPlayer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 120 * 60;
constexpr double kGoal = 600.0;  // game seconds per second

void BM_LevelOnePlayedByTheScriptedPlayer(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("striker-bench-" + std::to_string(getpid()));
    double gameSeconds = 0.0;
    double playSeconds = 0.0;
    double bulletSeconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::StartGameWorld(dataDir, 11);
        ScriptedPlayer player;
        const double start = engine::Time::time();
        engine::PhysicsWorld::current().MeasureBulletStep();
        const double bulletBefore = engine::PhysicsWorld::current().bulletStepSeconds();
        const auto playStart = std::chrono::steady_clock::now();
        state.ResumeTiming();

        int frame = 0;
        while (OVBehaviour::GAME->state() != Game::States::Win && frame++ < kFrameLimit) {
            player.Act();
            world->Frame(kFrame);
        }

        state.PauseTiming();
        playSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - playStart).count();
        bulletSeconds += engine::PhysicsWorld::current().bulletStepSeconds() - bulletBefore;
        gameSeconds += engine::Time::time() - start;
        frames += frame;

        if (OVBehaviour::GAME->state() != Game::States::Win) state.SkipWithError("the level was not won");
        world.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_wall_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    // How the frame splits: Bullet's own step, and the engine's and the game's work around it.
    state.counters["bullet_step_share"] = bulletSeconds / playSeconds;
    state.counters["engine_share"] = 1.0 - bulletSeconds / playSeconds;
}
// A level takes some 40 ms: the median of many repetitions is steady from run to run.
BENCHMARK(BM_LevelOnePlayedByTheScriptedPlayer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndCheck(argc, argv,
                              {{"CPU time per game second, against 1/600 s",
                                "BM_LevelOnePlayedByTheScriptedPlayer", "", 1.0, "game_s", 1000.0 / kGoal}});
}
