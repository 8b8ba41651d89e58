#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"
#include "Engine/Store/PlayerPrefs.h"
#include "KeptTrace.h"
#include "Platform/SureAdverts.h"
#include "ScenePath.h"
#include "Sdk/AdMediationSdk.h"
#include "Src/Packages/UIBonus/Scripts/BonusModule.h"
#include "Src/Scripts/Game.h"
#include "UI/Button.h"

// The game as it ships (service root, ads and all) on the manual clock, for the screens between
// levels. The simulated ad network answers without chance: adverts load in a second and display,
// a rewarded video lasts 3 s and is watched to its reward unless a test says otherwise. The trace
// is kept for the test to read; the player's data folder outlives Restart.
class ProgressionTestWorld : public ::testing::Test {
protected:
    // The two answers of a rewarded video, for the tables of cases.
    struct VideoAnswer {
        const char* name;
        float earlyCloseRate;
        bool watched;
    };
    static constexpr VideoAnswer kVideoAnswers[] = {{"watched", 0.0f, true}, {"closed early", 1.0f, false}};
    static void AnswerVideos(const VideoAnswer& answer) {
        engine::AdMediationSdk::settings().rewardedEarlyCloseRate = answer.earlyCloseRate;
    }

    static constexpr double kFrame = 1.0 / 60;
    static constexpr double kAdsReady = 3.0;  // both full-screen adverts loaded

    ProgressionTestWorld()
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("striker-progress-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dataDir_);
        Restart();
    }
    ~ProgressionTestWorld() override {
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // A new run on the same data folder, or on a new one: the previous run quits first.
    void Restart(bool keepData = true) {
        world_.reset();
        if (!keepData) std::filesystem::remove_all(dataDir_);
        engine::WorldSettings settings;
        settings.dataDir = dataDir_;
        settings.seed = 5;
        world_ = std::make_unique<engine::World>(settings);
        engine::testing::SureAdverts().interstitialSeconds = 1.0;
        world_->LoadScene("Scenes/Game");
        // From level 2 on the bonus offer would stand in for Play, which these screens start from: a
        // power-up granted for good (the hot dog, which does nothing) keeps the offer away.
        BonusModule::UnlockBonus("Hotdog", BonusModule::FULLY_UNLOCK);
        Frames(2);
    }
    engine::World& world() { return *world_; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(kFrame);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    static Game& game() { return *OVBehaviour::GAME; }
    static Game::States state() { return game().state(); }

    engine::GameObject* Find(std::string_view path) { return FindInScene(*world_, path); }
    bool Active(std::string_view path) {
        auto* object = Find(path);
        return object && object->activeInHierarchy();
    }
    // Clicks the button as a player would: only a shown, usable one reacts.
    void Click(std::string_view path) {
        auto* object = Find(path);
        ASSERT_TRUE(object) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << path;
        ASSERT_TRUE(button->clickable()) << path << " is not shown or not usable";
        button->Click();
    }
    // Plays until the level is won (through the game controller, as a goal does).
    void WinALevel() {
        Game::Play();
        Frames(1);
        Game::Win();
        Frames(1);
    }
    // Waits out a shown interstitial or video, and the fill of the win screen.
    void Settle() { Seconds(4.0); }

    bool Traced(const std::string& line) const { return trace_.Count(line) > 0; }
    // The text of the last trace line of `category`, or empty.
    std::string LastTraced(const std::string& category) const { return trace_.Last(category); }
    void ClearTrace() { trace_.Clear(); }

private:
    std::filesystem::path dataDir_;
    KeptTrace trace_;  // outlives the world, which writes to it
    std::unique_ptr<engine::World> world_;
};
