#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Objects/World.h"

// Runs of a world on the service library's test content; the player's data folder outlives each
// run, so that the next run reads it, and is removed with this object. Extra resource folders are
// searched before the test content, so a test can add files (a broken one) or shadow one.
class LudrexTestWorld {
public:
    explicit LudrexTestWorld(const std::string& dataName = "default",
                             std::vector<std::filesystem::path> extraRoots = {})
        : extraRoots_(std::move(extraRoots)),
          dataDir_(std::filesystem::temp_directory_path() /
                   ("striker-ludrex-" + std::to_string(getpid()) + "-" + dataName)) {
        std::filesystem::remove_all(dataDir_);
    }
    ~LudrexTestWorld() {
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Starts a run: boots the root from the test template and loads an empty scene.
    engine::World& Start() {
        world_.reset();
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.resourceRoots = extraRoots_;
        settings.resourceRoots.emplace_back(std::string(STRIKER_TEST_FIXTURES) + "/Ludrex");
        world_ = std::make_unique<engine::World>(settings);
        world_->LoadEmptyScene("Test");
        return *world_;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(1.0 / 60);
    }
    void Stop() { world_.reset(); }
    engine::World& world() { return *world_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::vector<std::filesystem::path> extraRoots_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::World> world_;
};
