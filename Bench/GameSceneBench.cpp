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

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchRatios.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/World.h"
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

// Copies of the current level and of the pitch under it, side by side, each built in its place.
class LevelCopies {
public:
    // Adds copies until they hold at least `bodies` rigid bodies.
    void AddBodies(size_t bodies) {
        for (size_t have = 0; have < bodies;) have += AddLevel().GetComponentsInChildren<Rigidbody>().size();
    }
    // Adds copies up to `levels` of them; counts nothing, so that a timed build is the engine's work.
    void AddLevels(int levels) {
        while (copies_.size() < 2 * static_cast<size_t>(levels)) AddLevel();
    }
    void DestroyAll() {
        for (auto& copy : copies_) Object::Destroy(copy.get());
        copies_.clear();
    }
    size_t bodies() const {
        size_t count = 0;
        for (const auto& copy : copies_) count += copy->GetComponentsInChildren<Rigidbody>().size();
        return count;
    }
    size_t objects() const {
        size_t count = 0;
        for (const auto& copy : copies_) count += ObjectsIn(*copy);
        return count;
    }

private:
    // One level and its pitch; returns the level's copy.
    GameObject& AddLevel() {
        Game& game = *OVBehaviour::GAME;
        const Map& level = *game.map;
        const GameObject& pitch = game.mapMain->transform().Find("Pitch")->gameObject();
        const Vector3 offset(kSpacing * static_cast<float>(copies_.size() + 1), 0, 0);
        auto& map = Object::Instantiate(level.gameObject(), level.transform().position() + offset,
                                        level.transform().rotation(), &game.mapMain->transform());
        auto& floor =
            Object::Instantiate(pitch, pitch.transform().position() + offset, pitch.transform().rotation());
        copies_.push_back(&map);
        copies_.push_back(&floor);
        return map;
    }

    std::vector<Ref<GameObject>> copies_;
};

void HomeFrame(benchmark::State& state, int bodies) {
    auto world = MakeWorld();
    world->Frame(kFrame);  // home: the level is built
    LevelCopies copies;
    copies.AddBodies(static_cast<size_t>(bodies));
    for (int i = 0; i < kSettleFrames; ++i) world->Frame(kFrame);
    for (auto _ : state) world->Frame(kFrame);
    const auto counted = static_cast<double>(copies.bodies());
    state.counters["bodies"] = counted;
    state.counters["per_body"] = benchmark::Counter(
        counted, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Rebuild(benchmark::State& state, int levels) {
    auto world = MakeWorld();
    world->Frame(kFrame);
    // Each frame takes exactly one fixed step, the one that places the new bodies: with 1/60 s
    // frames, five in six would, and a case of few frames would take more steps per frame than one
    // of many.
    const double frame = world->time().fixedDeltaTime / world->time().timeScale;
    LevelCopies copies;
    copies.AddLevels(levels);
    world->Frame(frame);
    for (auto _ : state) {
        copies.DestroyAll();
        copies.AddLevels(levels);
        world->Frame(frame);
    }
    state.counters["objects"] = static_cast<double>(copies.objects());
}

void StartUp(benchmark::State& state, int levels) {
    size_t objects = 0;
    for (auto _ : state) {
        auto world = MakeWorld();
        LevelCopies copies;
        world->Frame(kFrame);
        copies.AddLevels(levels);
        world->Frame(kFrame);
        state.PauseTiming();  // the count and the teardown are not start-up
        objects = copies.objects();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

// One measurement is `runs` iterations of the case, a single call of it: the set-up of a home
// frame or a rebuild happens once per measurement.
void Register(const std::string& name, int runs, benchmark::TimeUnit unit,
              std::function<void(benchmark::State&)> run) {
    bench::ReportQuickest(benchmark::RegisterBenchmark(name.c_str(), std::move(run))
                              ->Iterations(runs)
                              ->Repetitions(kRepetitions)
                              ->ReportAggregatesOnly(true)
                              ->Unit(unit));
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
