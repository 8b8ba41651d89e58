// What drawing one frame of a level in play costs in the window (the scene and the canvases, up to
// the finished picture). It needs a display; under Xvfb Mesa draws in software:
//   xvfb-run -a build/release/Bench/RenderBench
// Without a display it says so and skips.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Objects/World.h"
#include "Render/Window.h"
#include "UI/UISystem.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kGoalMilliseconds = 4.0;

std::unique_ptr<engine::Window> gWindow;

void BM_DrawLevelFrame(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("striker-render-bench-" + std::to_string(getpid()));
    engine::WorldSettings settings;
    settings.dataDir = dataDir;
    settings.seed = 5;
    settings.screenWidth = gWindow->width();
    settings.screenHeight = gWindow->height();
    {
        engine::World world(settings);
        world.LoadScene("Scenes/Game");
        world.Frame(kFrame);
        world.System<engine::UISystem>().ClickButton("Canvas/MenuHome/bPlay");
        for (int frame = 0; frame < 120; ++frame) world.Frame(kFrame);  // two seconds into the level
        for (auto _ : state) {
            gWindow->Draw();
            glFinish();  // the picture is done, not just queued
        }
        world.Shutdown();
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the table, then the goal and whether the frame meets it.
class GoalReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) milliseconds_ = run.GetAdjustedRealTime();
        }
    }
    bool Check() const {
        const bool holds = milliseconds_ > 0 && milliseconds_ < kGoalMilliseconds;
        std::printf("\ndrawing a frame of a level: %.3f ms (goal: under %.1f ms)  %s\n", milliseconds_,
                    kGoalMilliseconds, holds ? "ok" : "OVER");
        return holds;
    }

private:
    double milliseconds_ = 0;  // the reporter's unit is the benchmark's: milliseconds
};

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    gWindow = engine::Window::Open({}, problem);
    if (!gWindow) {
        std::printf("RenderBench: skipped: %s\n", problem.c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gWindow.reset();
    return reporter.Check() ? 0 : 1;
}
