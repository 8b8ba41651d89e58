// The peak memory of a level played headless by the scripted player, against that of the bare
// platform (this program with its libraries loaded, running nothing). Each case runs in a fresh
// process of this program, which reports its own peak resident size (VmHWM) when it ends.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "Bench/BenchRatios.h"
#include "Bench/GameWorld.h"
#include "Src/Scripts/Game.h"
#include "Tests/Src/ScriptedPlayer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 120 * 60;
constexpr std::string_view kCaseOption = "--case=";

// This process's peak resident size in KiB, from the kernel's own account.
long PeakKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return 0;
}

// A level played to the win by the scripted player; the peak when it is won, before the world's
// teardown (whose session post starts the HTTP library).
long PlayLevel() {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("striker-bench-memory-" + std::to_string(getpid()));
    long wonPeak = 0;
    {
        const auto world = bench::StartGameWorld(dataDir, 11);
        ScriptedPlayer player;
        for (int frame = 0; OVBehaviour::GAME->state() != Game::States::Win && frame < kFrameLimit; ++frame) {
            player.Act();
            world->Frame(kFrame);
        }
        wonPeak = PeakKib();
    }
    std::filesystem::remove_all(dataDir);
    return wonPeak;
}

constexpr std::string_view kPeakLine = "peak-kib ";

// The two cases, in a child process: nothing (the bare platform), or a level. Prints the peak
// before the exit and the peak with it.
int RunCase(std::string_view name) {
    const long beforeExit = name == "level" ? PlayLevel() : PeakKib();
    std::printf("%s%ld %ld\n", kPeakLine.data(), beforeExit, PeakKib());
    return 0;
}

struct Peaks {
    double beforeExit = 0, withExit = 0;  // MiB
};

// Runs this program on one case and reads the peaks it reports; zeros when it fails.
Peaks ChildPeaks(const char* self, const std::string& name) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        const std::string option = std::string(kCaseOption) + name;
        execl(self, self, option.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    std::array<char, 256> buffer{};
    for (ssize_t got; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
        output.append(buffer.data(), static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const auto at = output.rfind(kPeakLine);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return {};
    std::istringstream line(output.substr(at + kPeakLine.size()));
    Peaks peaks;
    line >> peaks.beforeExit >> peaks.withExit;
    return {peaks.beforeExit / 1024.0, peaks.withExit / 1024.0};
}

std::string gSelf;

void BM_PeakMemory(benchmark::State& state, const std::string& name) {
    Peaks peaks;
    for (auto _ : state) {
        peaks = ChildPeaks(gSelf.c_str(), name);
        if (peaks.beforeExit <= 0) state.SkipWithError("the child process failed");
    }
    state.counters["peak_mib"] = peaks.beforeExit;
    state.counters["with_exit_mib"] = peaks.withExit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).starts_with(kCaseOption))
        return RunCase(std::string_view(argv[1]).substr(kCaseOption.size()));
    gSelf = std::filesystem::canonical("/proc/self/exe");
    for (const std::string name : {"nothing", "level"}) {
        benchmark::RegisterBenchmark(("PeakMemory/" + name).c_str(), BM_PeakMemory, name)
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    return bench::RunAndCheck(argc, argv,
                              {{"peak memory of a headless level against the bare platform",
                                "PeakMemory/level#peak_mib", "PeakMemory/nothing#peak_mib", 1.5, ""}});
}
