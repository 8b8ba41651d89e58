// The cost of the engine's frame against the plainest loop doing the same calls, and the cost of
// the preference store's end-of-frame commit.
//   frame with scripts: one engine frame of 1,000 objects with a script each that has an update hook;
//   plain loop:         the same virtual call on 1,000 objects stored side by side, each made
//                       through the object's table, as the frame calls each script;
//   idle scripts:       one frame of 1,000 scripts that override no per-frame hook, against an
//                       empty frame: a hook that a class does not override costs nothing (both
//                       take some 25 ns, so the limit leaves room for the noise of a shared machine).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Engine/Objects/World.h"
#include "Engine/Store/PlayerPrefs.h"

// The plain side's base with an empty hook, as Script has. Like Script it is open to classes of
// other files: were the whole hierarchy private to this file, the compiler would see that a
// single implementation of the hook exists and call it directly (inlined) instead of through the table.
struct PlainScript {
    virtual ~PlainScript() = default;
    virtual void Update() {}
};

namespace {

using namespace engine;

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

struct Counter : Script {
    int frames = 0;
    void Update() override { benchmark::DoNotOptimize(++frames); }
};

struct PlainCounter : PlainScript {
    int frames = 0;
    void Update() override { benchmark::DoNotOptimize(++frames); }
};

std::filesystem::path FreshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("striker-bench-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

std::unique_ptr<World> MakeWorld(const std::string& name) {
    WorldSettings settings;
    settings.dataDir = FreshDataDir(name);
    settings.runBootHooks = false;  // the engine alone, without the service library's root
    auto world = std::make_unique<World>(settings);
    world->LoadEmptyScene("Bench");
    return world;
}

struct Idle : Script {};

// The ratios compare the quickest of several runs of each side: single runs swing with the load
// of a shared machine, most of all the idle and empty frames of a few tens of nanoseconds (their
// medians ranged from 24 to 35 ns from one process to the next), and others' work only ever slows
// a run down.
void QuickestOfRuns(benchmark::internal::Benchmark* bench) {
    bench::ReportQuickest(bench->Repetitions(7)->ReportAggregatesOnly(true));
}

template <class Each>
void FrameOf(benchmark::State& state, int objects) {
    auto world = MakeWorld("frame");
    for (int i = 0; i < objects; ++i) GameObject::Create("Object " + std::to_string(i)).AddComponent<Each>();
    world->Frame(kFrame);  // the first frame runs every Start
    for (auto _ : state) world->Frame(kFrame);
}

void BM_FrameWithScripts(benchmark::State& state) {
    FrameOf<Counter>(state, kObjects);
}
BENCHMARK(BM_FrameWithScripts)->Apply(QuickestOfRuns);

void BM_FrameWithIdleScripts(benchmark::State& state) {
    FrameOf<Idle>(state, kObjects);
}
BENCHMARK(BM_FrameWithIdleScripts)->Apply(QuickestOfRuns);

void BM_EmptyFrame(benchmark::State& state) {
    FrameOf<Idle>(state, 0);
}
BENCHMARK(BM_EmptyFrame)->Apply(QuickestOfRuns);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<PlainCounter> storage(kObjects);
    std::vector<PlainScript*> counters;
    for (auto& counter : storage) counters.push_back(&counter);
    benchmark::DoNotOptimize(counters.data());
    for (auto _ : state) {
        for (PlainScript* counter : counters) counter->Update();
    }
}
BENCHMARK(BM_PlainVirtualLoop)->Apply(QuickestOfRuns);

void BM_FrameWritingPrefs(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    auto world = MakeWorld("prefs");
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (int k = 0; k < keys; ++k) PlayerPrefs::SetInt("KEY" + std::to_string(k), value);
        world->Frame(kFrame);
    }
}
BENCHMARK(BM_FrameWritingPrefs)->Arg(0)->Arg(10);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndCheck(argc, argv,
                              {{"frame of 1000 scripts / plain loop of their calls", "BM_FrameWithScripts",
                                "BM_PlainVirtualLoop", 3.0, ""},
                               {"frame of 1000 scripts without hooks / empty frame",
                                "BM_FrameWithIdleScripts", "BM_EmptyFrame", 1.5, ""}});
}
