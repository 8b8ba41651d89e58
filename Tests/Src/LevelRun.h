#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Tests/Src/KeptTrace.h"
#include "Tests/Src/ScriptedPlayer.h"

// The whole game as it ships (service root, ads and all) under one seed, played by a scripted
// player level after level; what the match traces is kept for the test to read.
class LevelRun {
public:
    struct Result {
        bool won = false;
        double seconds = 0.0;  // game seconds from Playing to the level's end
    };

    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kFramesPerLevel = 120 * 60;

    LevelRun(std::uint32_t seed, ScriptedPlayer::Style style)
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("striker-run-" + std::to_string(getpid()) + "-" + std::to_string(seed))),
          trace_([](const std::string& line) {
              return std::ranges::any_of(
                  std::initializer_list<const char*>{" state ", " player ", " goal ", " shot ", " ball ",
                                                     " opponent ", " ability ", " middle ", " ui "},
                  [&](const char* kept) { return line.find(kept) != std::string::npos; });
          }),
          player_(style, seed) {
        std::filesystem::remove_all(dataDir_);
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.seed = seed;
        world_ = std::make_unique<engine::World>(settings);
        world_->LoadScene("Scenes/Game");
    }
    ~LevelRun() {
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Goes straight to `level` (1-based) on the next Home, as if the ones before were won.
    void SkipTo(int level) {
        world_->Frame(kFrame);
        auto& store = *OVBehaviour::DATAMANAGER;
        if (level <= store.GetLevel()) return;
        while (store.GetLevel() < level - 1) store.NextLevel();
        Game::Win();
        Game::Home();
    }

    // Plays the level the game stands at until it is won or lost (or two minutes pass).
    Result PlayLevel() {
        const auto& store = *OVBehaviour::DATAMANAGER;
        const int level = store.GetLevel();
        double kickOff = -1.0;
        Result result;
        for (int frames = 0; store.GetLevel() == level && frames < kFramesPerLevel; ++frames) {
            player_.Act();
            world_->Frame(kFrame);
            const auto state = OVBehaviour::GAME->state();
            if (state == Game::States::Playing && kickOff < 0.0) kickOff = engine::Time::time();
            if (state == Game::States::Lose) break;
        }
        result.won = store.GetLevel() == level + 1;
        result.seconds = kickOff < 0.0 ? 0.0 : engine::Time::time() - kickOff;
        return result;
    }

    const std::vector<std::string>& trace() const { return trace_.lines(); }
    void ClearTrace() { trace_.Clear(); }

private:
    std::filesystem::path dataDir_;
    KeptTrace trace_;  // outlives the world, which writes to it
    std::unique_ptr<engine::World> world_;
    ScriptedPlayer player_;
};
