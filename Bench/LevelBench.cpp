// A whole level played headless by the scripted player (the one that wins the ten levels in the
// tests): how many seconds of game the engine and the game simulate per second of wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Src/Scripts/Game.h"
#include "Tests/Src/ScriptedPlayer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 120 * 60;

void BM_LevelOnePlayedByTheScriptedPlayer(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("striker-bench-" + std::to_string(getpid()));
    double gameSeconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        engine::WorldSettings settings;
        settings.dataDir = dataDir;
        settings.seed = 11;
        auto world = std::make_unique<engine::World>(settings);
        world->LoadScene("Scenes/Game");
        ScriptedPlayer player;
        const double start = engine::Time::time();
        state.ResumeTiming();

        int frame = 0;
        while (OVBehaviour::GAME->state() != Game::States::Win && frame++ < kFrameLimit) {
            player.Act();
            world->Frame(kFrame);
        }
        gameSeconds += engine::Time::time() - start;
        frames += frame;

        state.PauseTiming();
        if (OVBehaviour::GAME->state() != Game::States::Win) state.SkipWithError("the level was not won");
        world.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_wall_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelOnePlayedByTheScriptedPlayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
