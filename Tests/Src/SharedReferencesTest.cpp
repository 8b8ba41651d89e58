/*
 * Checks two services of the game's components: the shared static references to the controllers,
 * and callbacks that run after a delay. Each test has its own world with an empty scene. The first
 * test fills it with inactive objects, then adds an active component, after which the references
 * must be set. The second steps the world frame by frame and counts which callbacks have run.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Src/Scripts/Utils/ResourcesManager.h"
#include "Src/Scripts/Utils/Shortcut.h"

namespace {

using engine::GameObject;

class SharedReferences : public ::testing::Test {
protected:
    SharedReferences() : world_(Settings()) { world_.LoadEmptyScene("Test"); }
    ~SharedReferences() override { std::filesystem::remove_all(Settings().dataDir); }
    static engine::WorldSettings Settings() {
        engine::WorldSettings settings;
        // The process id keeps parallel runs apart, and it stays the same within a run, so the
        // destructor's second call to Settings() yields the directory that the constructor used.
        settings.dataDir = std::filesystem::temp_directory_path() /
                           ("striker-shared-references-" + std::to_string(getpid()));
        settings.runBootHooks = false;
        return settings;
    }
    // Scene objects are made inactive first so that their own creation hooks wait.
    static GameObject& Inactive(const char* name) {
        auto& object = GameObject::Create(name);
        object.SetActive(false);
        return object;
    }
    engine::World world_;
};

TEST_F(SharedReferences, TheWalkVisitsRootsInOrderIncludingInactiveObjects) {
    auto& first = Inactive("First");
    GameObject::Create("Stores", &first.transform()).AddComponent<DataManager>();
    first.AddComponent<ResourcesManager>();
    auto& hidden = GameObject::Create("Player", &first.transform());
    hidden.AddComponent<Player>();
    first.AddComponent<Cam>();
    Inactive("Second");
    auto& third = Inactive("Third");
    third.AddComponent<Game>();

    GameObject::Create("Probe").AddComponent<Shortcut>();
    // First and Second hold no Game, so this passes only if the lookup goes on to the third root.
    EXPECT_EQ(OVBehaviour::GAME.get(), third.GetComponent<Game>());
    EXPECT_EQ(OVBehaviour::PLAYER.get(), hidden.GetComponent<Player>());
    EXPECT_TRUE(OVBehaviour::DATAMANAGER && OVBehaviour::RESOURCESMANAGER && OVBehaviour::CAM);

    // A destroyed controller is found anew by the next component created.
    engine::Object::DestroyImmediate(&third);
    EXPECT_FALSE(OVBehaviour::GAME);
    auto& replacement = Inactive("Replacement");
    replacement.AddComponent<Game>();
    GameObject::Create("Probe2").AddComponent<Shortcut>();
    EXPECT_EQ(OVBehaviour::GAME.get(), replacement.GetComponent<Game>());
}

TEST_F(SharedReferences, DelayedCallsRunLaterInTheirClockAndDieWithTheirObject) {
    auto& object = GameObject::Create("Caller");
    auto& caller = object.AddComponent<Shortcut>();
    int gameTime = 0, realTime = 0, immediate = 0, orphaned = 0;
    caller.InvokeCallback(0.0f, [&] { ++immediate; });
    EXPECT_EQ(immediate, 0);
    engine::Time::SetTimeScale(0.0f);
    caller.InvokeCallback(1.0f, [&] { ++gameTime; });
    caller.InvokeCallback(
        1.0f, [&] { ++realTime; }, true);
    // 70 frames of 1/60 s make about 1.17 s, enough for the 1 s real-time call, while game time
    // stands still at scale 0.
    for (int i = 0; i < 70; ++i) world_.Frame(1.0 / 60);
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(gameTime, 0);
    EXPECT_EQ(realTime, 1);
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 70; ++i) world_.Frame(1.0 / 60);
    EXPECT_EQ(gameTime, 1);

    caller.InvokeCallback(0.5f, [&] { ++orphaned; });
    // Switching the object off drops its pending call, and switching it on again does not bring it
    // back: 60 frames give 1 s, twice the delay.
    object.SetActive(false);
    object.SetActive(true);
    for (int i = 0; i < 60; ++i) world_.Frame(1.0 / 60);
    EXPECT_EQ(orphaned, 0);
}

}  // namespace
