// The real game scene, with the level content repeated side by side (each copy on a pitch of its
// own), measured per object so that a cost that grows faster than the content shows:
//   home frame: one frame on the home screen with the level copies repeated to 500, 2,000 and
//               8,500 rigid bodies, once they have settled;
//   rebuild:    the level copies torn down and the next ones built, and the frame that frees and
//               places them, with 4 and 64 levels' worth;
//   start-up:   a new world, the game scene loaded with 4 and 64 levels' worth, and the first frame.
// Every case does the same amount of work per measurement whatever its size (the small ones run
// more times) and is measured several times in a row; the ratios compare the quickest measurement
// of each case. Others' work on a shared machine only ever slows a measurement down, and it slows
// the large cases most (they wait on memory), so the quickest is the steadiest figure of the work
// itself. (Interleaving the cases made them less steady: each then starts on a heap another left.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchRatios.h"
#include "Engine/GameObject.h"
#include "Engine/Instantiate.h"
#include "Engine/World.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Map/MapMain.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSettleFrames = 180;
constexpr float kSpacing = 60.0f;  // between the copies, wider than a pitch
const std::vector<int> kBodyCounts = {500, 2000, 8500};
const std::vector<int> kLevelCounts = {4, 64};
constexpr int kRepetitions = 7;
// The work of one measurement: this many body frames, or level rebuilds and start-ups.
constexpr int kBodyFrames = 2'000'000;
constexpr int kLevelRuns = 192;

std::unique_ptr<World> MakeWorld() {
    WorldSettings settings;
    settings.dataDir = std::filesystem::temp_directory_path() / "striker-bench-game";
    std::filesystem::remove_all(settings.dataDir);
    settings.seed = 42;
    settings.runBootHooks = false;  // the engine and the game, without the service library's root
    auto world = std::make_unique<World>(settings);
    world->LoadScene("Scenes/Game");
    return world;
}

size_t ObjectsIn(const GameObject& root) {
    size_t count = 1;
    for (size_t i = 0; i < root.transform().childCount(); ++i)
        count += ObjectsIn(root.transform().GetChild(i)->gameObject());
    return count;
}

// Copies of the current level and of the pitch under it, side by side.
class LevelCopies {
public:
    // Adds copies until `enough` says so; returns how many objects they hold.
    template <class Enough>
    size_t Add(Enough&& enough) {
        Game& game = *OVBehaviour::GAME;
        const Map& level = *game.map;
        const GameObject& pitch = game.mapMain->transform().Find("Pitch")->gameObject();
        while (!enough(bodies_, copies_.size())) {
            const Vector3 offset(kSpacing * static_cast<float>(copies_.size() + 1), 0, 0);
            auto& map = Object::Instantiate(level.gameObject(), &game.mapMain->transform());
            map.transform().SetPosition(level.transform().position() + offset);
            auto& floor = Object::Instantiate(pitch, pitch.transform().position() + offset,
                                              pitch.transform().rotation());
            bodies_ += map.GetComponentsInChildren<Rigidbody>().size();
            objects_ += ObjectsIn(map) + ObjectsIn(floor);
            copies_.push_back(&map);
            copies_.push_back(&floor);
        }
        return objects_;
    }
    void DestroyAll() {
        for (auto& copy : copies_) Object::Destroy(copy.get());
        copies_.clear();
        bodies_ = objects_ = 0;
    }
    size_t bodies() const { return bodies_; }

private:
    std::vector<Ref<GameObject>> copies_;
    size_t bodies_ = 0;
    size_t objects_ = 0;
};

void HomeFrame(benchmark::State& state, int bodies) {
    auto world = MakeWorld();
    world->Frame(kFrame);  // home: the level is built
    LevelCopies copies;
    copies.Add([bodies](size_t have, size_t) { return have >= static_cast<size_t>(bodies); });
    for (int i = 0; i < kSettleFrames; ++i) world->Frame(kFrame);
    for (auto _ : state) world->Frame(kFrame);
    state.counters["bodies"] = static_cast<double>(copies.bodies());
    state.counters["per_body"] =
        benchmark::Counter(static_cast<double>(copies.bodies()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Rebuild(benchmark::State& state, int levels) {
    auto world = MakeWorld();
    world->Frame(kFrame);
    LevelCopies copies;
    auto enough = [levels](size_t, size_t have) { return have >= static_cast<size_t>(2 * levels); };
    size_t objects = copies.Add(enough);
    world->Frame(kFrame);
    for (auto _ : state) {
        copies.DestroyAll();
        objects = copies.Add(enough);
        world->Frame(kFrame);
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void StartUp(benchmark::State& state, int levels) {
    size_t objects = 0;
    for (auto _ : state) {
        auto world = MakeWorld();
        LevelCopies copies;
        world->Frame(kFrame);
        objects =
            copies.Add([levels](size_t, size_t have) { return have >= static_cast<size_t>(2 * levels); });
        world->Frame(kFrame);
        state.PauseTiming();  // the teardown is not start-up
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

// One measurement is `runs` iterations of the case, a single call of it: the set-up of a home
// frame or a rebuild happens once per measurement.
void Register(const std::string& name, int runs, benchmark::TimeUnit unit,
              std::function<void(benchmark::State&)> run) {
    benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->Iterations(runs)
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min",
                            [](const std::vector<double>& times) { return *std::ranges::min_element(times); })
        ->ReportAggregatesOnly(true)
        ->Unit(unit);
}

std::vector<bench::Ratio> RegisterAll() {
    for (int bodies : kBodyCounts) {
        Register("HomeFrame/" + std::to_string(bodies), kBodyFrames / bodies, benchmark::kMicrosecond,
                 [bodies](benchmark::State& state) { HomeFrame(state, bodies); });
    }
    for (int levels : kLevelCounts) {
        Register("Rebuild/" + std::to_string(levels), kLevelRuns / levels, benchmark::kMillisecond,
                 [levels](benchmark::State& state) { Rebuild(state, levels); });
        Register("StartUp/" + std::to_string(levels), kLevelRuns / levels, benchmark::kMillisecond,
                 [levels](benchmark::State& state) { StartUp(state, levels); });
    }
    return {
        {"home frame per body, 8500 / 500 bodies", "HomeFrame/8500", "HomeFrame/500", 1.2, "bodies"},
        {"rebuild per object, 64 / 4 levels", "Rebuild/64", "Rebuild/4", 1.2, "objects"},
        {"start-up per object, 64 / 4 levels", "StartUp/64", "StartUp/4", 1.2, "objects"},
    };
}

}  // namespace

int main(int argc, char** argv) {
    const auto ratios = RegisterAll();
    return bench::RunAndCheck(argc, argv, ratios);
}
