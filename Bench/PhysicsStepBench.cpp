// One physics step of the same world stepped by bare Bullet and by the engine, at three sizes, once
// with every body moving and once in a settled world where the bodies sleep.
//
// The world: a floor with four walls, and balls and upright capsules (rotation locked) on a grid.
//   awake:   every body slides across a frictionless floor at speed and bounces off the walls and
//            off each other without losing energy, so none ever sleeps;
//   settled: the bodies were dropped onto a gripping floor and have come to rest; Bullet sleeps them.
// bare:     btDiscreteDynamicsWorld::stepSimulation of a world built directly with Bullet (the same
//           shapes, masses, locks, contact friction and bounciness, and Bullet settings).
// platform: one engine frame holding one fixed step of the physics world: it takes the transforms
//           that code moved, steps Bullet, writes the moved bodies back to their transforms and
//           finds the contacts that began or ended.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "BenchRatios.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"
#include "Physics/BoxCollider.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/PhysicMaterial.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/Rigidbody.h"
#include "Physics/SphereCollider.h"
#include "ThreadCpuTime.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kSpacing = 2.5f;
constexpr float kBallRadius = 0.5f;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;  // end to end
constexpr float kMass = 1.0f;
constexpr int kSettleSteps = 400;       // long enough for Bullet to put resting bodies to sleep
constexpr int kAwakeWarmUpSteps = 100;  // past the first meetings of the grid
constexpr int kTurns = 30;              // stretches of steps that each side takes in turn
// Both sides step the same stretch of their simulation: the same number of steps at each size. A
// settled step is short, so it runs ten times as many for a steady reading.
struct Size {
    int bodies;
    int awakeSteps;
    int settledSteps;
};
const std::vector<Size> kSizes = {{30, 3000, 30000}, {300, 400, 4000}, {3000, 60, 600}};

enum class Mode { Awake, Settled };

struct Surface {
    float friction, bounciness;
};
Surface SurfaceFor(Mode mode) {
    return mode == Mode::Awake ? Surface{0.0f, 1.0f} : Surface{PhysicMaterial::kDefaultFriction, 0.0f};
}

struct Body {
    bool ball;
    Vector3 position;
    Vector3 velocity;
};
struct Slab {
    Vector3 position;
    Vector3 size;
};
struct Layout {
    std::vector<Slab> slabs;
    std::vector<Body> bodies;
};

// Bodies on a square grid, every other one a ball, inside walls that fit it.
Layout MakeLayout(int count, Mode mode) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float half = 0.5f * kSpacing * static_cast<float>(side) + 1.0f;
    Layout layout;
    layout.slabs = {
        {{0, -0.5f, 0}, {2 * half + 2, 1, 2 * half + 2}}, {{-half - 0.5f, 1.5f, 0}, {1, 3, 2 * half + 2}},
        {{half + 0.5f, 1.5f, 0}, {1, 3, 2 * half + 2}},   {{0, 1.5f, -half - 0.5f}, {2 * half + 2, 3, 1}},
        {{0, 1.5f, half + 0.5f}, {2 * half + 2, 3, 1}},
    };
    for (int i = 0; i < count; ++i) {
        const bool ball = i % 2 == 0;
        const float x = -half + 1.0f + kSpacing * (0.5f + static_cast<float>(i % side));
        const float z = -half + 1.0f + kSpacing * (0.5f + static_cast<float>(i / side));
        const float resting = ball ? kBallRadius : 0.5f * kCapsuleHeight;
        const float y = resting + (mode == Mode::Awake ? 0.0f : 0.3f);
        // Diagonal directions that differ from body to body, so that they meet.
        const float angle = 2.399963f * static_cast<float>(i);
        const Vector3 velocity = mode == Mode::Awake
                                     ? Vector3(6.0f * std::cos(angle), 0, 6.0f * std::sin(angle))
                                     : Vector3::zero();
        layout.bodies.push_back({ball, {x, y, z}, velocity});
    }
    return layout;
}

// ---- The engine's side ----

class PlatformWorld {
public:
    PlatformWorld(const Layout& layout, Mode mode) {
        WorldSettings settings;
        settings.dataDir = std::filesystem::temp_directory_path() / "striker-bench-physics";
        std::filesystem::remove_all(settings.dataDir);
        settings.runBootHooks = false;  // the physics alone, without the service library's root
        world_ = std::make_unique<World>(settings);
        world_->LoadEmptyScene("Bench");
        world_->time().fixedDeltaTime = kStep;
        const Surface surface = SurfaceFor(mode);
        material_.SetFriction(surface.friction);
        material_.SetBounciness(surface.bounciness);
        for (const auto& slab : layout.slabs) {
            auto& object = GameObject::Create("Slab");
            object.transform().SetPosition(slab.position);
            auto& box = object.AddComponent<BoxCollider>();
            box.SetSize(slab.size);
            box.SetMaterial(&material_);
        }
        for (const auto& body : layout.bodies) {
            auto& object = GameObject::Create(body.ball ? "Ball" : "Capsule");
            object.transform().SetPosition(body.position);
            Collider* collider = nullptr;
            if (body.ball) {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.SetRadius(kBallRadius);
                collider = &sphere;
            } else {
                auto& capsule = object.AddComponent<CapsuleCollider>();
                capsule.SetRadius(kCapsuleRadius);
                capsule.SetHeight(kCapsuleHeight);
                collider = &capsule;
            }
            collider->SetMaterial(&material_);
            auto& rigidbody = object.AddComponent<Rigidbody>();
            rigidbody.SetMass(kMass);
            rigidbody.SetDrag(0.0f);
            rigidbody.SetAngularDrag(0.0f);
            if (!body.ball) rigidbody.SetConstraints(RigidbodyConstraints::FreezeRotation);
            rigidbody.SetVelocity(body.velocity);
            bodies_.push_back(&rigidbody);
        }
    }

    void Step() { world_->Frame(kStep); }

    int Moving() const {
        int moving = 0;
        for (const auto& body : bodies_) moving += body->velocity().magnitude() > 0.01f ? 1 : 0;
        return moving;
    }

private:
    PhysicMaterial material_;
    std::unique_ptr<World> world_;
    std::vector<Ref<Rigidbody>> bodies_;
};

// ---- Bare Bullet ----

class BareWorld {
public:
    BareWorld(const Layout& layout, Mode mode)
        : configuration_(PhysicsWorld::BulletPools()),
          dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity({0, -9.81f, 0});
        world_.setForceUpdateAllAabbs(false);  // as the engine sets it: bounds of what moves only
        // Bullet multiplies the two surfaces' values; the engine averages them. With one material
        // on every surface, the square root gives both the same contact values.
        const Surface surface = SurfaceFor(mode);
        friction_ = std::sqrt(surface.friction);
        bounciness_ = std::sqrt(surface.bounciness);
        for (const auto& slab : layout.slabs) {
            AddBody(std::make_unique<btBoxShape>(btVector3(slab.size.x, slab.size.y, slab.size.z) * 0.5f),
                    slab.position, 0.0f);
        }
        for (const auto& body : layout.bodies) {
            const float straight = kCapsuleHeight - 2 * kCapsuleRadius;
            std::unique_ptr<btCollisionShape> shape;
            if (body.ball) {
                shape = std::make_unique<btSphereShape>(kBallRadius);
            } else {
                shape = std::make_unique<btCapsuleShape>(kCapsuleRadius, straight);
            }
            btRigidBody& added = AddBody(std::move(shape), body.position, kMass);
            if (!body.ball) added.setAngularFactor(0.0f);
            added.setLinearVelocity({body.velocity.x, body.velocity.y, body.velocity.z});
        }
    }
    ~BareWorld() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void Step() { world_.stepSimulation(kStep, 0); }

    int Moving() const {
        int moving = 0;
        for (const auto& body : bodies_) moving += body->getLinearVelocity().length() > 0.01f ? 1 : 0;
        return moving;
    }

private:
    btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, const Vector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin({at.x, at.y, at.z});
        info.m_friction = friction_;
        info.m_restitution = bounciness_;
        info.m_angularDamping = 0.0f;
        auto& body = *bodies_.emplace_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(&body);
        shapes_.push_back(std::move(shape));
        return body;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    float friction_ = 0, bounciness_ = 0;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// The CPU time this thread spends in `work`, in seconds.
template <class Work>
double CpuSeconds(Work&& work) {
    const auto start = bench::ThreadCpuTime();
    work();
    return std::chrono::duration<double>(bench::ThreadCpuTime() - start).count();
}

// Both sides in one run, taking turns at stretches of steps, so that the shared machine's busy
// moments fall on both alike. Each iteration is one stretch of each side; the counters give each
// side's CPU time per step (the ratio of the two is the answer).
void SideBySide(benchmark::State& state, int count, Mode mode, int steps) {
    BareWorld bare(MakeLayout(count, mode), mode);
    PlatformWorld platform(MakeLayout(count, mode), mode);
    const int warmUp = mode == Mode::Awake ? kAwakeWarmUpSteps : kSettleSteps;
    for (int i = 0; i < warmUp; ++i) {
        bare.Step();
        platform.Step();
    }
    const int stretch = std::max(1, steps / kTurns);
    double bareSeconds = 0.0, platformSeconds = 0.0;
    for (auto _ : state) {
        bareSeconds += CpuSeconds([&] {
            for (int i = 0; i < stretch; ++i) bare.Step();
        });
        platformSeconds += CpuSeconds([&] {
            for (int i = 0; i < stretch; ++i) platform.Step();
        });
    }
    const double stepped = static_cast<double>(state.iterations()) * stretch;
    state.counters["bare_us"] = 1e6 * bareSeconds / stepped;
    state.counters["platform_us"] = 1e6 * platformSeconds / stepped;
    state.counters["bodies"] = count;
    state.counters["moving"] = std::max(bare.Moving(), platform.Moving());
}

std::vector<bench::Ratio> RegisterAll() {
    std::vector<bench::Ratio> ratios;
    for (const auto& [mode, label] : {std::pair{Mode::Awake, "awake"}, std::pair{Mode::Settled, "settled"}}) {
        for (const auto [count, awakeSteps, settledSteps] : kSizes) {
            const int steps = mode == Mode::Awake ? awakeSteps : settledSteps;
            const std::string name =
                std::string("Physics/") + label + "/" + std::to_string(count) + "/side-by-side";
            benchmark::RegisterBenchmark(name.c_str(), [count, mode, steps](benchmark::State& state) {
                SideBySide(state, count, mode, steps);
            })->Iterations(kTurns);
            ratios.push_back(
                {"platform / bare, " + std::string(label) + ", " + std::to_string(count) + " bodies",
                 name + "#platform_us", name + "#bare_us", 1.1, ""});
        }
    }
    return ratios;
}

// Runs each case again in a fresh process of this program, whose heap no other case has used, and
// prints its ratio; false when one is over its limit.
bool CheckEachInAFreshProcess(const std::vector<bench::Ratio>& ratios) {
    const auto self = std::filesystem::canonical("/proc/self/exe");
    const auto results =
        std::filesystem::temp_directory_path() / ("striker-bench-fresh-" + std::to_string(getpid()));
    bool allHold = true;
    std::printf("\n%-64s %8s %6s\n", "each case in a fresh process", "value", "limit");
    for (const auto& ratio : ratios) {
        const std::string name = ratio.numerator.substr(0, ratio.numerator.find('#'));
        const std::string filter = "--benchmark_filter=^" + name + "/";
        const std::string out = "--benchmark_out=" + results.string();
        const std::string format = "--benchmark_out_format=json";
        std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()),
                                const_cast<char*>(out.c_str()), const_cast<char*>(format.c_str()), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const bool started = posix_spawn(&child, self.c_str(), &quiet, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        if (started) waitpid(child, &status, 0);
        const auto report = nlohmann::json::parse(std::ifstream(results), nullptr, false);
        const auto& runs = report.is_object() ? report.value("benchmarks", nlohmann::json::array())
                                              : nlohmann::json::array();
        if (runs.empty() || !runs[0].contains("platform_us") || !runs[0].contains("bare_us")) {
            std::printf("%-64s %8s %6.2f  (failed)\n", ratio.what.c_str(), "-", ratio.limit);
            allHold = false;
            continue;
        }
        const double value = runs[0]["platform_us"].get<double>() / runs[0]["bare_us"].get<double>();
        allHold = bench::PrintRatio(ratio.what, value, ratio.limit) && allHold;
    }
    std::filesystem::remove(results);
    return allHold;
}

bool NamesOneCase(int argc, char** argv) {
    return std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::string_view(argument).starts_with("--benchmark_filter");
    });
}

}  // namespace

int main(int argc, char** argv) {
    const auto ratios = RegisterAll();
    benchmark::AddCustomContext("world", "a floor, four walls, balls and upright capsules on a grid");
    benchmark::AddCustomContext("bare",
                                "btDiscreteDynamicsWorld::stepSimulation, the same shapes, masses, "
                                "materials and Bullet settings");
    benchmark::AddCustomContext("platform",
                                "one engine frame with one fixed step: moved transforms in, "
                                "step, moved bodies back, contacts that began or ended");
    // A filtered run is a fresh process for the cases it names; a whole run also runs each case
    // after the others, and then each again in a fresh process.
    const bool filtered = NamesOneCase(argc, argv);
    const bool afterOthersHold = bench::RunAndCheck(argc, argv, ratios) == 0;
    if (filtered) return afterOthersHold ? 0 : 1;
    const bool freshHold = CheckEachInAFreshProcess(ratios);
    return afterOthersHold && freshHold ? 0 : 1;
}
