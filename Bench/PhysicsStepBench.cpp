// The cost of one physics step of a small pitch (a floor, four walls, a ball and 24 capsules)
// through the engine's physics world, beside the same bodies stepped with bare Bullet.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Engine/GameObject.h"
#include "Engine/World.h"
#include "Physics/BoxCollider.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/Rigidbody.h"
#include "Physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kCapsuleRows = 4;
constexpr int kCapsuleColumns = 6;
constexpr int kWarmUpSteps = 10;

struct Slab {
    Vector3 position;
    Vector3 size;
};
// The floor and the four walls around it.
const std::vector<Slab> kSlabs = {
    {{0, -0.5f, 0}, {20, 1, 40}}, {{-10.5f, 1, 0}, {1, 2, 40}}, {{10.5f, 1, 0}, {1, 2, 40}},
    {{0, 1, -20.5f}, {22, 2, 1}}, {{0, 1, 20.5f}, {22, 2, 1}},
};
const Vector3 kBallStart{0, 3, -15};
const Vector3 kBallVelocity{2, 0, 12};

Vector3 CapsulePosition(int row, int column) {
    return {-7.5f + 3.0f * static_cast<float>(column), 1.0f, -6.0f + 4.0f * static_cast<float>(row)};
}

std::unique_ptr<World> MakePitch() {
    WorldSettings settings;
    settings.dataDir = std::filesystem::temp_directory_path() / "striker-bench-physics";
    std::filesystem::remove_all(settings.dataDir);
    settings.runBootHooks = false;  // the physics alone, without the service library's root
    auto world = std::make_unique<World>(settings);
    world->LoadEmptyScene("Bench");
    for (const auto& slab : kSlabs) {
        auto& object = GameObject::Create("Slab");
        object.transform().SetPosition(slab.position);
        object.AddComponent<BoxCollider>().SetSize(slab.size);
    }
    auto& ball = GameObject::Create("Ball");
    ball.transform().SetPosition(kBallStart);
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>().SetVelocity(kBallVelocity);
    for (int row = 0; row < kCapsuleRows; ++row) {
        for (int column = 0; column < kCapsuleColumns; ++column) {
            auto& player = GameObject::Create("Player");
            player.transform().SetPosition(CapsulePosition(row, column));
            player.AddComponent<CapsuleCollider>();
            player.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
        }
    }
    return world;
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    auto world = MakePitch();
    world->time().fixedDeltaTime = kStep;
    for (int i = 0; i < kWarmUpSteps; ++i) world->Frame(kStep);
    for (auto _ : state) world->Frame(kStep);  // one fixed step per frame
}
BENCHMARK(BM_PhysicsWorldStep);

// The same bodies in a Bullet world of its own, without the engine around it.
class BarePitch {
public:
    BarePitch()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity({0, -9.81f, 0});
        for (const auto& slab : kSlabs) {
            AddBody(std::make_unique<btBoxShape>(btVector3(slab.size.x, slab.size.y, slab.size.z) * 0.5f),
                    slab.position, 0.0f);
        }
        AddBody(std::make_unique<btSphereShape>(0.5f), kBallStart, 1.0f)
            .setLinearVelocity({kBallVelocity.x, kBallVelocity.y, kBallVelocity.z});
        for (int row = 0; row < kCapsuleRows; ++row) {
            for (int column = 0; column < kCapsuleColumns; ++column) {
                AddBody(std::make_unique<btCapsuleShape>(0.5f, 1.0f), CapsulePosition(row, column), 1.0f)
                    .setAngularFactor(0.0f);
            }
        }
    }
    ~BarePitch() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }
    BarePitch(const BarePitch&) = delete;
    BarePitch& operator=(const BarePitch&) = delete;

    void Step() { world_.stepSimulation(kStep, 0); }

private:
    btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, const Vector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin({at.x, at.y, at.z});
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
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_BareBulletStep(benchmark::State& state) {
    BarePitch pitch;
    for (int i = 0; i < kWarmUpSteps; ++i) pitch.Step();
    for (auto _ : state) pitch.Step();
}
BENCHMARK(BM_BareBulletStep);

}  // namespace

BENCHMARK_MAIN();
