// The game scene's ball and player, with their real sizes and body settings, rolling and running on
// its real pitch: they keep touching it from the moment they land until they leave it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Content/ContentBuilder.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"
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

// The object with its placement and physics components only, and the same of its children.
nlohmann::json PhysicsOnly(const nlohmann::json& object) {
    nlohmann::json kept = object;
    kept["components"] = nlohmann::json::array();
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (IsPhysics(component)) kept["components"].push_back(component);
    }
    kept["children"] = nlohmann::json::array();
    for (const auto& child : object.value("children", nlohmann::json::array()))
        kept["children"].push_back(PhysicsOnly(child));
    return kept;
}

// The object at `path` in the scene's content with its parents, as PhysicsOnly keeps them: no
// game script moves them.
nlohmann::json PhysicsOf(const nlohmann::json& objects, std::string_view path) {
    const auto slash = path.find('/');
    for (const auto& object : objects) {
        if (object.value("name", "") != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return PhysicsOnly(object);
        nlohmann::json parent = PhysicsOnly(object);
        parent["children"] = {PhysicsOf(object.at("children"), path.substr(slash + 1))};
        return parent;
    }
    return {};
}

// "Parent/Child/Name" of the first object called `name` in the content, depth first; empty if none.
std::string PathTo(const nlohmann::json& objects, const std::string& name) {
    for (const auto& object : objects) {
        const std::string here = object.value("name", "");
        if (here == name) return here;
        const std::string below = PathTo(object.value("children", nlohmann::json::array()), name);
        if (!below.empty()) return here + "/" + below;
    }
    return {};
}

struct PitchCase {
    std::string name;
    std::string object;  // its name in the game scene
    bool ball;
    float speed;
};

class PitchContact : public ::testing::TestWithParam<PitchCase> {
protected:
    TestWorld world_{[](WorldSettings& settings) { settings.resourceRoots.clear(); }};  // the game's own

    // The object called `name` in the game scene, with its parents.
    GameObject& Place(const std::string& name) {
        const auto scene = Resources::current().ReadContent("Scenes/Game");
        const std::string path = PathTo(scene.at("objects"), name);
        EXPECT_FALSE(path.empty()) << "no " << name << " in the game scene";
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
    Place("Pitch");
    GameObject& runner = Place(param.object);
    // Across the pitch, from near one side line to past the other (the pitch is 32 m wide), the
    // ball resting on it.
    const auto* sphere = runner.GetComponentInChildren<SphereCollider>();
    const float radius = param.ball ? sphere->radius() : 0.0f;
    runner.transform().SetPosition({-15.0f, 0.0f, 20.0f});
    if (param.ball) {
        const float below =
            runner.transform().position().y - sphere->transform().TransformPoint(sphere->center()).y;
        runner.transform().SetPosition({-15.0f, radius + below, 20.0f});
    }
    auto& run = runner.AddComponent<FloorRun>();
    run.velocity = {param.speed, 0, 0};
    run.drive = !param.ball;
    run.watchUntil = 15.0f;
    run.Launch(radius);
    const float resting = runner.transform().position().y;
    world_.Frames(static_cast<int>(60.0f / param.speed / kStep), kStep);

    run.ExpectOneSteadyContact(resting, 15.5f);
}

INSTANTIATE_TEST_SUITE_P(, PitchContact,
                         ::testing::Values(PitchCase{"RollingBall", "Ball", true, 12.0f},
                                           PitchCase{"RunningPlayer", "Player", false, 7.0f}),
                         CaseName());

}  // namespace
