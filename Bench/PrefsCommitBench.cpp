// What the end-of-frame preference commit adds to a frame of the real game: frames of the game scene on
// the home screen that commit nothing, measured side by side with frames that commit ten changed keys.
// The counters give both costs per frame and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Engine/PlayerPrefs.h"
#include "Engine/World.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kChangedKeys = 10;
constexpr int kWarmUpFrames = 120;  // past the start-up writes and the home screen's tweens

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_GameFrameCommittingPrefs(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "striker-bench-prefs-commit";
    std::filesystem::remove_all(dataDir);
    {
        WorldSettings settings;
        settings.dataDir = dataDir;
        World world(settings);
        world.LoadScene("Scenes/Game");
        for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrame);

        Clock::duration plain{}, committing{};
        int value = 0;
        for (auto _ : state) {
            auto start = Clock::now();
            world.Frame(kFrame);
            plain += Clock::now() - start;

            ++value;
            start = Clock::now();
            for (int k = 0; k < kChangedKeys; ++k)
                PlayerPrefs::SetInt("BENCH_KEY" + std::to_string(k), value);
            world.Frame(kFrame);
            committing += Clock::now() - start;
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["frame_us"] = Seconds(plain) / frames * 1e6;
        state.counters["frame_commit10_us"] = Seconds(committing) / frames * 1e6;
        state.counters["ratio"] = Seconds(committing) / Seconds(plain);
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_GameFrameCommittingPrefs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
