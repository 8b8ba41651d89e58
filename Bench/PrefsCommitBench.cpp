// What the end-of-frame preference commit adds to a frame of the real game: frames of the game scene on
// the home screen that commit nothing, measured side by side with frames that commit ten changed keys.
// The counters give both costs per frame and their ratio, in this thread's CPU time (the machine may be
// shared, and time spent waiting for other processes is not the frame's cost) and in wall-clock time.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Engine/PlayerPrefs.h"
#include "Engine/World.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kChangedKeys = 10;
constexpr int kWarmUpFrames = 120;  // past the start-up writes and the home screen's tweens

double Seconds(nanoseconds duration) {
    return std::chrono::duration<double>(duration).count();
}

nanoseconds ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + nanoseconds(now.tv_nsec);
}

// CPU and wall-clock time spent in the calls timed with it.
struct Stopwatch {
    nanoseconds cpu{}, wall{};

    template <typename Work>
    void Time(Work&& work) {
        const nanoseconds cpuStart = ThreadCpuTime();
        const Clock::time_point wallStart = Clock::now();
        work();
        wall += Clock::now() - wallStart;
        cpu += ThreadCpuTime() - cpuStart;
    }
};

void BM_GameFrameCommittingPrefs(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "striker-bench-prefs-commit";
    std::filesystem::remove_all(dataDir);
    {
        WorldSettings settings;
        settings.dataDir = dataDir;
        World world(settings);
        world.LoadScene("Scenes/Game");
        for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrame);

        Stopwatch plain, committing;
        int value = 0;
        for (auto _ : state) {
            plain.Time([&] { world.Frame(kFrame); });
            ++value;
            committing.Time([&] {
                for (int k = 0; k < kChangedKeys; ++k)
                    PlayerPrefs::SetInt("BENCH_KEY" + std::to_string(k), value);
                world.Frame(kFrame);
            });
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["frame_cpu_us"] = Seconds(plain.cpu) / frames * 1e6;
        state.counters["frame_commit10_cpu_us"] = Seconds(committing.cpu) / frames * 1e6;
        state.counters["ratio_cpu"] = Seconds(committing.cpu) / Seconds(plain.cpu);
        state.counters["frame_wall_us"] = Seconds(plain.wall) / frames * 1e6;
        state.counters["frame_commit10_wall_us"] = Seconds(committing.wall) / frames * 1e6;
        state.counters["ratio_wall"] = Seconds(committing.wall) / Seconds(plain.wall);
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_GameFrameCommittingPrefs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
