// The real game scene, with the level content repeated side by side (each copy on a pitch of its
// own), measured per object so that a cost that grows faster than the content shows:
//   home frame: one frame on the home screen with the level copies repeated to 500, 2,000 and
//               8,500 rigid bodies, once they have settled;
//   rebuild:    the level copies torn down and the next ones built, and the frame that frees and
//               places them, with 4 and 64 levels' worth;
//   start-up:   a new world, the game scene loaded with 4 and 64 levels' worth, and the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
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

std::vector<bench::Ratio> RegisterAll() {
    for (int bodies : kBodyCounts) {
        benchmark::RegisterBenchmark(("HomeFrame/" + std::to_string(bodies)).c_str(),
                                     [bodies](benchmark::State& state) { HomeFrame(state, bodies); })
            ->Unit(benchmark::kMicrosecond);
    }
    for (int levels : kLevelCounts) {
        benchmark::RegisterBenchmark(("Rebuild/" + std::to_string(levels)).c_str(),
                                     [levels](benchmark::State& state) { Rebuild(state, levels); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("StartUp/" + std::to_string(levels)).c_str(),
                                     [levels](benchmark::State& state) { StartUp(state, levels); })
            ->Unit(benchmark::kMillisecond);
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
