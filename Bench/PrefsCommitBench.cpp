// What the end-of-frame preference commit adds to a frame of the real game: frames of the game scene on
// the home screen that commit nothing, measured side by side with frames that commit ten changed keys.
// Each commit appends one record to the store's change log (prefs.sqlite-changes); the log is folded
// into the database whenever it passes the store's size, and the run is long enough for several folds,
// whose cost is part of the committing frames'. Frames run in blocks of six, one side's block after
// the other's: six frames at 60 per second take five physics steps at 50 per second, so each side does
// the same physics work (frames taken in turn gave one side two steps in three frames and the other
// three, which alone made a ratio of about 1.4). The counters give both costs per frame and their
// ratio, in this thread's CPU time (the machine may be shared, and time spent waiting for other
// processes is not the frame's cost) and in wall-clock time; the ratios are then checked against the
// limit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/Objects/World.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Engine/Store/PrefsStore.h"
#include "ThreadCpuTime.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kChangedKeys = 10;
constexpr int kWarmUpFrames = 120;  // past the start-up writes and the home screen's tweens
constexpr int kBlockFrames = 6;     // one cycle of frames against physics steps
// Ten keys make a record of some 200 bytes, so a fold comes about every 1,300 committing frames:
// 12,000 of them see nine folds.
constexpr int kBlocks = 2000;
constexpr double kRatioLimit = 1.5;

struct Ratios {
    double cpu = 0.0, wall = 0.0;
};
Ratios measured;

double Seconds(nanoseconds duration) {
    return std::chrono::duration<double>(duration).count();
}

// CPU and wall-clock time spent in the calls timed with it.
struct Stopwatch {
    nanoseconds cpu{}, wall{};

    template <typename Work>
    void Time(Work&& work) {
        const nanoseconds cpuStart = bench::ThreadCpuTime();
        const Clock::time_point wallStart = Clock::now();
        work();
        wall += Clock::now() - wallStart;
        cpu += bench::ThreadCpuTime() - cpuStart;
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

        const auto changeLog = dataDir / "prefs.sqlite-changes";
        std::error_code ignored;
        Stopwatch plain, committing;
        int value = 0, folds = 0;
        std::uintmax_t logBytes = std::filesystem::file_size(changeLog, ignored);
        // Before each block, on both sides alike: a fold empties the log.
        const auto countFolds = [&] {
            const std::uintmax_t now = std::filesystem::file_size(changeLog, ignored);
            if (now < logBytes) ++folds;
            logBytes = now;
        };
        for (auto _ : state) {
            countFolds();
            for (int frame = 0; frame < kBlockFrames; ++frame) plain.Time([&] { world.Frame(kFrame); });
            countFolds();
            for (int frame = 0; frame < kBlockFrames; ++frame) {
                ++value;
                committing.Time([&] {
                    for (int k = 0; k < kChangedKeys; ++k)
                        PlayerPrefs::SetInt("BENCH_KEY" + std::to_string(k), value);
                    world.Frame(kFrame);
                });
            }
        }
        countFolds();
        state.SetLabel("10 keys a frame appended to prefs.sqlite-changes, folded into prefs.sqlite at " +
                       std::to_string(PrefsStore::kDefaultFoldAtLogBytes >> 10) + " KiB");
        state.counters["folds"] = folds;
        const double frames = static_cast<double>(state.iterations()) * kBlockFrames;
        state.counters["frame_cpu_us"] = Seconds(plain.cpu) / frames * 1e6;
        state.counters["frame_commit10_cpu_us"] = Seconds(committing.cpu) / frames * 1e6;
        state.counters["ratio_cpu"] = Seconds(committing.cpu) / Seconds(plain.cpu);
        state.counters["frame_wall_us"] = Seconds(plain.wall) / frames * 1e6;
        state.counters["frame_commit10_wall_us"] = Seconds(committing.wall) / frames * 1e6;
        state.counters["ratio_wall"] = Seconds(committing.wall) / Seconds(plain.wall);
        measured = {Seconds(committing.cpu) / Seconds(plain.cpu),
                    Seconds(committing.wall) / Seconds(plain.wall)};
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_GameFrameCommittingPrefs)->Unit(benchmark::kMicrosecond)->Iterations(kBlocks);

bool Check(const char* what, double ratio) {
    const bool holds = ratio <= kRatioLimit;
    std::printf("%-64s %8.3f %6.2f  %s\n", what, ratio, kRatioLimit, holds ? "ok" : "OVER");
    return holds;
}

}  // namespace

// Exits with 1 when a ratio is over its limit.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-64s %8s %6s\n", "ratio", "value", "limit");
    const bool cpu = Check("frame committing 10 keys / frame committing none (CPU)", measured.cpu);
    const bool wall = Check("frame committing 10 keys / frame committing none (wall)", measured.wall);
    return cpu && wall ? 0 : 1;
}
