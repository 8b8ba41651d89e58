/*
 * Checks that a registry of refs walks its objects in the order they were added, whatever is
 * removed, added or destroyed in between. One registry goes through the whole test, so each step
 * starts from what the step before left in it. The expected names after a step are the state that
 * the next step changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/RefRegistry.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

std::vector<std::string> Walked(RefRegistry<GameObject>& registry) {
    std::vector<std::string> names;
    registry.ForEach([&](GameObject& object) { names.push_back(object.name()); });
    return names;
}

TEST(EngineRefRegistry, KeepsTheOrderOfAdditionThroughRemovalsAndWalksThatChangeIt) {
    TestWorld world;
    world.world().LoadEmptyScene("Registry");
    std::vector<Ref<GameObject>> objects;
    RefRegistry<GameObject> registry;
    for (char name = 'A'; name <= 'H'; ++name) {
        objects.emplace_back(&GameObject::Create(std::string(1, name)));
        registry.Add(*objects.back());
    }
    const auto object = [&](char name) -> GameObject& { return *objects[static_cast<size_t>(name - 'A')]; };

    // Takes out the first, the last and two neighbours, so B, C and F stay from the eight.
    for (char name : {'A', 'D', 'E', 'G', 'H'}) registry.Remove(object(name));  // the slots close up
    EXPECT_THAT(Walked(registry), ElementsAre("B", "C", "F"));
    registry.Add(object('A'));
    registry.Remove(object('D'));  // not held: nothing happens
    EXPECT_THAT(Walked(registry), ElementsAre("B", "C", "F", "A"));

    // During a walk: what is taken out before its turn is skipped, what comes in waits for the next.
    std::vector<std::string> seen;
    // The walk starts over B, C, F, A. At B, both C and F go, so A comes next, and H shows up only
    // in the later walk.
    registry.ForEach([&](GameObject& visited) {
        seen.push_back(visited.name());
        if (visited.name() == "B") {
            registry.Remove(object('C'));
            registry.Remove(object('F'));
            registry.Add(object('H'));
        }
    });
    EXPECT_THAT(seen, ElementsAre("B", "A"));
    EXPECT_THAT(Walked(registry), ElementsAre("B", "A", "H"));

    Object::DestroyImmediate(&object('A'));  // freed while held: skipped, then dropped
    EXPECT_THAT(Walked(registry), ElementsAre("B", "H"));
    registry.Remove(object('B'));
    registry.Remove(object('H'));
    EXPECT_THAT(Walked(registry), ElementsAre());
    // A registry emptied by removals takes new objects again.
    registry.Add(object('B'));
    EXPECT_THAT(Walked(registry), ElementsAre("B"));
}

}  // namespace
}  // namespace engine
