/*
 * Plays through the chest screen: when Play opens it, how the chests are laid out, what each
 * opening costs and gives, and how the player leaves. The fixture gets there as a player would,
 * with two won levels and a click on Play, then opens chests through their buttons. Results are
 * read from the interface, the coin count and the trace. The draw itself is tested by replacing
 * the reward list, including with rewards that have run out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Engine/Objects/Transform.h"
#include "ProgressionTestWorld.h"
#include "Src/Packages/UIChest/Scripts/ChestManager.h"
#include "Src/Packages/UIChest/Scripts/Reward.h"
#include "Src/Packages/UIChest/Scripts/RewardController.h"
#include "UI/Image.h"
#include "UI/TextLabel.h"

namespace {

using States = Game::States;

// A reward that has run out.
class SpentReward : public Reward {
public:
    void GiveReward(Chest&) override {}
    // Being false keeps it out of the draw, which is why giving it has nothing to do.
    bool HasReward() const override { return false; }
};

constexpr const char* kCanvas = "ChestManager/ChestCanvas";

class Chests : public ProgressionTestWorld {
protected:
    static std::string ButtonOf(int chest) {
        return std::string(kCanvas) + "/Buttons/Chest" + std::to_string(chest) + "/Button";
    }
    bool ChestScreenShown() { return Active(kCanvas); }
    std::string NextLabel() {
        return Find(std::string(kCanvas) + "/bNext/tLabel")->GetComponent<engine::TextLabel>()->text();
    }
    float NextAlpha() {
        return Find(std::string(kCanvas) + "/bNext")->GetComponent<engine::Image>()->color().a;
    }
    bool VideoIcon(int chest) {
        return Find(ButtonOf(chest) + "/Video")->GetComponent<engine::Image>()->enabled();
    }
    RewardController& rewards() { return *Find("ChestManager")->GetComponent<RewardController>(); }
    // Two won levels back on Home, then Play.
    void OpenChestScreen() {
        WinALevel();
        Game::Home();
        WinALevel();
        Game::Home();
        Frames(1);
        Click("Canvas/MenuHome/bPlay");
        Frames(1);
    }
    // One frame is enough for a free opening. One that needs a video must be followed by Settle,
    // which lets the advert finish.
    void Open(int chest) {
        Click(ButtonOf(chest));
        Frames(1);
    }
};

// Wins need not follow one another: a loss between two keeps the first, but neither a loss nor a
// level left early counts as one.
TEST_F(Chests, PlayOpensTheChestScreenAfterTwoCountedWins) {
    enum Step { Won, Lost, LeftEarly };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool opens;
    };
    for (const Case& c :
         {Case{"one win", {Won}, false}, Case{"two wins", {Won, Won}, true},
          Case{"a loss between", {Won, Lost, Won}, true}, Case{"a win and a loss", {Won, Lost}, false},
          Case{"a level left early", {Won, LeftEarly}, false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts the game again, so no win is carried over from the case before.
        Restart(false);
        for (Step step : c.steps) {
            Game::Play();
            // LeftEarly matches neither line, so that level goes Home while still in play.
            if (step == Won) Game::Win();
            if (step == Lost) game().Lose();
            Frames(1);
            Game::Home();
        }
        Frames(1);
        ClearTrace();
        Click("Canvas/MenuHome/bPlay");
        Frames(1);
        EXPECT_EQ(ChestScreenShown(), c.opens);
        EXPECT_EQ(Traced("chest show 3"), c.opens);
        // The chest screen opens without starting a level, so the state stays Home.
        EXPECT_EQ(state(), c.opens ? States::Home : States::Playing);
        EXPECT_FALSE(Active("Canvas/MenuHome")) << "the home screen makes way either way";
    }
}

TEST_F(Chests, ThreeChestsStandInARowInFrontOfTheRaisedCamera) {
    OpenChestScreen();
    // Comes to about 4.69. The chests stand at x = -2.5, 0 and 2.5, at a height of 15, and share
    // this depth.
    const float ahead = -8.0f + 14.0f * std::cos(25.0f * 3.14159265f / 180.0f);  // the camera's flat forward
    for (int i = 0; i < 3; ++i) {
        const auto at = Find("ChestManager/Chest" + std::to_string(i))->transform().position();
        EXPECT_NEAR(at.x, -2.5f + 2.5f * i, 1e-3f) << i;
        EXPECT_NEAR(at.y, 6.0f + 10.0f - 1.0f, 1e-3f) << i;
        EXPECT_NEAR(at.z, ahead, 1e-3f) << i;
    }
    EXPECT_TRUE(Active("ChestManager/ChestCamera")) << "the camera is held raised";
}

TEST_F(Chests, TheFirstOpeningIsFreeTheOthersNeedAWatchedVideoAndTheLastHoldsTheTreasure) {
    Seconds(kAdsReady);
    OpenChestScreen();
    EXPECT_FALSE(VideoIcon(0) || VideoIcon(1) || VideoIcon(2));
    EXPECT_EQ(NextLabel(), "NO THANKS");
    EXPECT_EQ(NextAlpha(), 0.0f);
    EXPECT_TRUE(Find(std::string(kCanvas) + "/iItem")->GetComponent<engine::Image>()->enabled())
        << "the hidden item pulses";

    Open(1);
    EXPECT_FALSE(Active(ButtonOf(1)));
    // A prefix test, since the number of coins that follows is drawn by chance.
    EXPECT_EQ(LastTraced("chest").rfind("open 1 Coins", 0), 0u) << LastTraced("chest");
    EXPECT_TRUE(VideoIcon(0) && VideoIcon(2));

    // A rate of 1 makes every video close early. It has to go back to 0 before the next attempt,
    // or no paid chest would open.
    engine::AdMediationSdk::settings().rewardedEarlyCloseRate = 1.0f;
    Open(0);
    Settle();
    EXPECT_TRUE(Active(ButtonOf(0))) << "a video closed early opens nothing";
    engine::AdMediationSdk::settings().rewardedEarlyCloseRate = 0.0f;
    Open(0);
    Settle();
    EXPECT_FALSE(Active(ButtonOf(0)));
    EXPECT_EQ(NextLabel(), "NO THANKS");

    // Read just before the last chest, because the first two have already paid out coins.
    const int before = engine::PlayerPrefs::GetInt("COINS");
    Open(2);
    Settle();
    EXPECT_EQ(LastTraced("chest"), "open 2 Treasure");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("COINS"), before + 500);
    // With the last chest open there is nothing left to decline, so the label changes and the
    // button becomes fully visible.
    EXPECT_EQ(NextLabel(), "NEXT");
    EXPECT_EQ(NextAlpha(), 1.0f);
}

TEST_F(Chests, TheNextButtonLeavesThroughAnInterstitialBackToTheHomeScreen) {
    Seconds(kAdsReady);
    Click("Canvas/MenuHome/bPlay");  // the first request of a run shows no advert
    Frames(1);
    Game::Home();
    OpenChestScreen();
    // Without this wait the click could come too soon after the last advert request for an
    // interstitial to show.
    Seconds(25.0);  // the pacing interval
    Click(std::string(kCanvas) + "/bNext");
    Frames(2);
    EXPECT_TRUE(ChestScreenShown()) << "the advert is up";
    Settle();
    EXPECT_TRUE(Traced("chest next"));
    EXPECT_FALSE(ChestScreenShown());
    EXPECT_TRUE(Active("Canvas/MenuHome"));
    EXPECT_FALSE(Find("ChestManager/Chest0"));
    EXPECT_FALSE(Active("ChestManager/ChestCamera"));
}

// Which rewards the openings draw from: only those that can still be given.
TEST_F(Chests, EachOpeningDrawsOneOfTheRewardsThatRemain) {
    struct Case {
        const char* name;
        std::vector<const char*> pool;  // "spent" for a reward that has run out
        std::set<std::string> drawn;
    };
    for (const Case& c : {Case{"all remain", {"Coins50", "Coins100"}, {"Coins50", "Coins100"}},
                          Case{"one spent", {"spent", "Coins100"}, {"Coins100"}}}) {
        SCOPED_TRACE(c.name);
        // Comes before the list is built, because the rewards found in the scene belong to the run
        // that Restart begins.
        Restart(false);
        std::vector<engine::Ref<Reward>> pool;
        for (const char* name : c.pool) {
            if (std::string(name) == "spent") {
                pool.emplace_back(&Find("ChestManager/Rewards")->AddComponent<SpentReward>());
            } else {
                pool.emplace_back(Find(std::string("ChestManager/Rewards/") + name)->GetComponent<Reward>());
            }
        }
        rewards()._rewards = pool;
        std::set<std::string> drawn;
        // Ten draws give each reward several chances to come up, and the set drops the repeats.
        for (int screen = 0; screen < 10; ++screen) {
            OpenChestScreen();
            Open(0);
            // Removes "open 0 " from the trace line and keeps the reward's name.
            drawn.insert(LastTraced("chest").substr(std::string("open 0 ").size()));
            Game::Home();
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(Chests, WhenNoRewardRemainsTheScreenEndsAndPlayNoLongerOpensIt) {
    // The only reward has run out, so the first opening finds nothing to draw and ends the screen.
    rewards()._rewards = {engine::Ref<Reward>(&Find("ChestManager/Rewards")->AddComponent<SpentReward>())};
    OpenChestScreen();
    Open(0);
    EXPECT_FALSE(ChestManager::Instance()->CanShowReward);
    EXPECT_FALSE(Find(ButtonOf(1))) << "the buttons are gone";
    EXPECT_EQ(NextLabel(), "NEXT");
    Game::Play();
    Game::Home();
    // Makes the two wins and the click once more, but with no reward left Play starts the level
    // directly.
    OpenChestScreen();
    EXPECT_FALSE(ChestScreenShown());
    EXPECT_EQ(state(), States::Playing);
}

}  // namespace
