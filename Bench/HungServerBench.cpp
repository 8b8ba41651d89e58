// What a games server that accepts and never answers costs the game: sixty seconds of the real game
// headless on the manual clock, sent to the background and brought back every second (each pause
// posts an analytics session), once posting to a loopback server that answers at once and once to
// one that accepts every connection and never answers. The two runs take turns; each side's
// quickest run counts (the machine may be shared). Wall-clock time is what is compared, since what a
// hung server could cost is waiting as well as work. The exit after the hung run, which waits for
// the last requests within its bound of 3 s, is measured on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>

#include "Bench/BenchRatios.h"
#include "Bench/GameWorld.h"
#include "Engine/Objects/World.h"
#include "Ludrex/Scripts/RequestManager.h"
#include "Net/HttpSystem.h"
#include "Tests/Platform/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 60 * 60;
constexpr int kFramesPerPause = 60;  // half a second in the background, half in the foreground
constexpr auto kExitBound = std::chrono::seconds(3);  // as striker waits at exit
constexpr int kTurns = 3;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct RunTimes {
    double frames = 0, exit = 0;
};

// One headless run of the game posting its sessions to `origin`.
RunTimes RunPostingTo(const std::string& origin, const std::filesystem::path& dataDir) {
    RequestManager::UseGamesServer(origin);
    auto world = bench::StartGameWorld(dataDir, 5);
    RunTimes times;
    const auto start = Clock::now();
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (frame % kFramesPerPause == kFramesPerPause / 2) world->SetPaused(true);
        if (frame % kFramesPerPause == 0) world->SetPaused(false);
        world->Frame(kFrame);
    }
    times.frames = SecondsSince(start);
    const auto exitStart = Clock::now();
    world->Shutdown();
    world->System<engine::HttpSystem>().FinishPending(kExitBound);
    times.exit = SecondsSince(exitStart);
    world.reset();
    return times;
}

void BM_SixtySecondsPostingToAHungServer(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("striker-hung-bench-" + std::to_string(getpid()));
    engine::testing::LoopbackServer answering;
    engine::testing::HungServer hung;
    constexpr double kNone = std::numeric_limits<double>::max();
    double answeringFrames = kNone, hungFrames = kNone, hungExit = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            answeringFrames = std::min(answeringFrames, RunPostingTo(answering.origin(), dataDir).frames);
            const RunTimes times = RunPostingTo(hung.origin(), dataDir);
            hungFrames = std::min(hungFrames, times.frames);
            hungExit = std::max(hungExit, times.exit);
        }
    }
    std::filesystem::remove_all(dataDir);
    state.counters["answering_wall_s"] = answeringFrames;
    state.counters["hung_wall_s"] = hungFrames;
    state.counters["hung_exit_s"] = hungExit;  // the longest, against the bound
    state.counters["sessions_posted"] = static_cast<double>(answering.received().size()) / kTurns;
    state.counters["hung_connections"] = static_cast<double>(hung.accepted()) / kTurns;
}
BENCHMARK(BM_SixtySecondsPostingToAHungServer)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndCheck(argc, argv,
                              {{"60 s of game posting to a hung server against one that answers, wall time",
                                "BM_SixtySecondsPostingToAHungServer#hung_wall_s",
                                "BM_SixtySecondsPostingToAHungServer#answering_wall_s", 1.2, "", 0.0},
                               {"the exit after the hung run against its bound of 3 s",
                                "BM_SixtySecondsPostingToAHungServer#hung_exit_s", "", 1.1, "", 3.0}});
}
