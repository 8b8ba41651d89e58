#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Trace.h"
#include "Engine/World.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Player/Player.h"

// The real game scene and content from Src/Resources, without the service root, on the manual
// clock; trace lines are collected so a test can read the match as a player would.
class MatchWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    MatchWorld()
        : dataDir_(std::filesystem::temp_directory_path() / ("striker-match-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dataDir_);
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.seed = 7;
        settings.resourceRoots = {STRIKER_RESOURCES_DIR};
        settings.runBootHooks = false;
        world_ = std::make_unique<engine::World>(settings);
        engine::Trace::Enable(true);
        previousSink_ = engine::Trace::SetSink([this](const std::string& line) { trace_.push_back(line); });
        world_->LoadScene("Scenes/Game");
        Frames(2);
    }
    ~MatchWorld() override {
        world_.reset();
        engine::Trace::SetSink(previousSink_);
        engine::Trace::Enable(false);
        std::filesystem::remove_all(dataDir_);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(kFrame);
    }
    // Frames of real time until `done` holds, at most `limit` frames; whether it came.
    template <class Condition>
    bool FramesUntil(Condition done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world_->Frame(kFrame);
        }
        return done();
    }
    // How many trace lines contain `text`.
    size_t Traced(std::string_view text) const {
        size_t count = 0;
        for (const auto& line : trace_) count += line.find(text) != std::string::npos;
        return count;
    }

    static Game& game() { return *OVBehaviour::GAME; }
    static Player& player() { return *OVBehaviour::PLAYER; }
    static Ball& ball() { return *OVBehaviour::PLAYER->ball; }

    std::vector<std::string> trace_;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::World> world_;
    engine::Trace::Sink previousSink_;
};
