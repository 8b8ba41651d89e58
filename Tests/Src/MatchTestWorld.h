#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"
#include "KeptTrace.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/Collider.h"
#include "Physics/Collision.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/AbilityButton.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Player/Abilities/Ability.h"
#include "Src/Scripts/Player/Detector.h"
#include "Src/Scripts/Player/Player.h"
#include "UI/Button.h"

// The real game scene, without the service root, on the manual clock; what the match traces is
// kept for the test to read. The level's own props stand far ahead of the player's start.
class MatchTestWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    MatchTestWorld()
        : dataDir_(std::filesystem::temp_directory_path() / ("striker-match-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dataDir_);
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.seed = 3;
        settings.resourceRoots = {STRIKER_RESOURCES_DIR};
        settings.runBootHooks = false;
        world_ = std::make_unique<engine::World>(settings);
        world_->LoadScene("Scenes/Game");
        Frames(2);
    }
    ~MatchTestWorld() override {
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(kFrame);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    void StartPlaying() {
        Game::Play();
        Frames(1);
    }
    // Frames until `done` holds, at most `limit` frames; whether it came.
    template <class Condition>
    bool FramesUntil(Condition done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }

    static Game& game() { return *OVBehaviour::GAME; }
    static Player& player() { return *OVBehaviour::PLAYER; }
    static MenuGame& menu() { return *game().menuGame; }
    static Detector& detector() { return *player().detector; }
    static Ball& ball() { return *player().ball; }
    static AbilityButton& button(AbilityState state) {
        return *menu().abilityButtons[static_cast<size_t>(state)];
    }
    static Ability& ability(AbilityState state) { return *button(state).ability; }

    // A trace line "<category> <text>" was written since the world started (or since the last clear).
    bool Traced(const std::string& line) const { return TraceCount(line) > 0; }
    long TraceCount(const std::string& line) const { return trace_.Count(line); }
    void ClearTrace() { trace_.Clear(); }

    // A body tagged `tag` standing at `position`, with a capsule like a footballer's.
    static engine::GameObject& Body(const std::string& tag, const engine::Vector3& position) {
        auto& object = engine::GameObject::Create(tag);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        object.AddComponent<engine::CapsuleCollider>();
        return object;
    }
    // The contact hook as the physics would call it when `other` starts touching the player.
    static void Touch(engine::GameObject& other) {
        engine::Collision contact;
        contact.gameObject = &other;
        contact.collider = other.GetComponent<engine::Collider>();
        player().OnCollisionEnter(contact);
    }
    static bool Usable(AbilityState state) { return button(state).BAbility()->interactable(); }

private:
    std::filesystem::path dataDir_;
    KeptTrace trace_;  // outlives the world, which writes to it
    std::unique_ptr<engine::World> world_;
};
