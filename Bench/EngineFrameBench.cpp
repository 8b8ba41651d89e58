// The cost of the engine's frame against the plainest loop doing the same calls, and the cost of
// the preference store's end-of-frame commit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Script.h"
#include "Engine/World.h"

namespace {

using namespace engine;

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

struct Counter : Script {
    int frames = 0;
    void Update() override { benchmark::DoNotOptimize(++frames); }
};

struct PlainCounter {
    virtual ~PlainCounter() = default;
    virtual void Update() { benchmark::DoNotOptimize(++frames); }
    int frames = 0;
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

void BM_FrameWithScripts(benchmark::State& state) {
    auto world = MakeWorld("frame");
    for (int i = 0; i < kObjects; ++i)
        GameObject::Create("Counter " + std::to_string(i)).AddComponent<Counter>();
    world->Frame(kFrame);  // the first frame runs every Start
    for (auto _ : state) world->Frame(kFrame);
}
BENCHMARK(BM_FrameWithScripts);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainCounter>> counters;
    for (int i = 0; i < kObjects; ++i) counters.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state) {
        for (auto& counter : counters) counter->Update();
    }
}
BENCHMARK(BM_PlainVirtualLoop);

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

BENCHMARK_MAIN();
