/*
 * Gives tests a small running game: Start builds an engine world and loads a scene, Frames
 * advances it, and the accessors reach into it. Start has to come first, since the other calls use
 * the world it makes. Calling it again replaces the world but keeps the data folder, so saved
 * progress carries over.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"
#include "ScenePath.h"
#include "Src/Scripts/Game.h"

// Runs of the test game scene (Tests/Fixtures/Game) on the service library's test root; the
// player's data folder outlives each run and is removed with this object.
class GameTestWorld {
public:
    GameTestWorld()
        : dataDir_(std::filesystem::temp_directory_path() / ("striker-game-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dataDir_);
    }
    ~GameTestWorld() {
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    engine::World& Start(const std::string& scene = "Scenes/Game") {
        // The old world ends before the next is built, so two never share the data folder or the
        // static references.
        world_.reset();
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.seed = 7;
        const std::string fixtures = STRIKER_TEST_FIXTURES;
        settings.resourceRoots = {fixtures + "/Game", fixtures + "/Ludrex"};
        world_ = std::make_unique<engine::World>(settings);
        world_->LoadScene(scene);
        return *world_;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(1.0 / 60);
    }
    engine::World& world() { return *world_; }
    Game& game() { return *OVBehaviour::GAME; }
    engine::GameObject* Find(std::string_view path) { return FindInScene(*world_, path); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::World> world_;
};
