// The game scene's ball and player, with their real sizes and body settings, rolling and running on
// its real pitch: they keep touching it from the moment they land until they leave it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/ContentBuilder.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/World.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/SphereCollider.h"
#include "Platform/FloorRun.h"
#include "Platform/TestWorld.h"

namespace {

using namespace engine;
using engine::testing::CaseName;
using engine::testing::FloorRun;
using engine::testing::TestWorld;

constexpr double kStep = 0.02;

bool IsPhysics(const nlohmann::json& component) {
    const std::string type = component.value("type", "");
    return type == "Rigidbody" || type.ends_with("Collider");
}

// The object at `path` in the scene's content with its parents, keeping only their placement
// and their physics components: no game script moves them.
nlohmann::json PhysicsOf(const nlohmann::json& objects, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const auto& object : objects) {
        if (object.value("name", "") != name) continue;
        nlohmann::json kept = object;
        kept.erase("children");
        kept["components"] = nlohmann::json::array();
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (IsPhysics(component)) kept["components"].push_back(component);
        }
        if (slash != std::string_view::npos) {
            kept["children"] = {PhysicsOf(object.at("children"), path.substr(slash + 1))};
        }
        return kept;
    }
    ADD_FAILURE() << "no " << name << " in the game scene";
    return {};
}

struct PitchCase {
    std::string name;
    std::string object;  // in the game scene
    bool ball;
    float speed;
};

class PitchContact : public ::testing::TestWithParam<PitchCase> {
protected:
    TestWorld world_{[](WorldSettings& settings) { settings.resourceRoots.clear(); }};  // the game's own

    GameObject& Place(std::string_view path) {
        const auto scene = World::current().resources().ReadContent("Scenes/Game");
        auto root = ContentBuilder::BuildTemplate(PhysicsOf(scene.at("objects"), path), "Scenes/Game");
        GameObject& placed = *root;
        World::current().AdoptRoot(std::move(root));
        World::current().SyncLifecycle(placed);
        const auto slash = path.find('/');
        return slash == std::string_view::npos
                   ? placed
                   : placed.transform().Find(path.substr(slash + 1))->gameObject();
    }
};

TEST_P(PitchContact, TouchesThePitchOnceFromLandingToLeaving) {
    const auto& param = GetParam();
    Place("Stadium/Pitch");
    GameObject& runner = Place(param.object);
    // Across the pitch, from near one side line to past the other (the pitch is 32 m wide).
    const float radius = param.ball ? runner.GetComponent<SphereCollider>()->radius() : 0.0f;
    runner.transform().SetPosition({-15.0f, radius, 20.0f});
    auto& run = runner.AddComponent<FloorRun>();
    run.velocity = {param.speed, 0, 0};
    run.drive = !param.ball;
    run.watchUntil = 15.0f;
    run.Launch(radius);
    const float resting = runner.transform().position().y;
    world_.Frames(static_cast<int>(40.0f / param.speed / kStep), kStep);

    EXPECT_EQ(run.enters, 1);
    EXPECT_EQ(run.exits, 1);
    EXPECT_GT(run.leftAt, 15.5f);
    EXPECT_NEAR(run.lowest, resting, 0.01f);
    EXPECT_NEAR(run.highest, resting, 0.01f);
    EXPECT_LT(run.fastestVertical, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(, PitchContact,
                         ::testing::Values(PitchCase{"RollingBall", "Ball", true, 6.0f},
                                           PitchCase{"RunningPlayer", "Player", false, 7.0f}),
                         CaseName());

}  // namespace
