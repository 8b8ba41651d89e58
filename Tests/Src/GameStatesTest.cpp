/*
 * Drives the game through Home, Playing, Win, Lose and the showrooms, by static calls, button
 * clicks and elapsed frames, and checks the screens, the stored level and the level built. SetUp
 * starts the fixture scene, lets it reach Home and only then begins to record state changes, so
 * changes_ holds what the test itself caused. Many checks follow a call with no frame between,
 * which pins down what happens at once and what waits for a later frame. Stored preferences, the
 * trace and the advert service are reached through statics, so some tests set them directly to
 * bring about a situation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Engine/Store/PlayerPrefs.h"
#include "GameTestWorld.h"
#include "Ludrex/Packages/RatePopup/Scripts/OVRatePopup.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Settings/SettingManager.h"
#include "Sdk/AdMediationSdk.h"
#include "Sdk/AnalyticsSdk.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Menus/MenuHome.h"
#include "Src/Scripts/Menus/MenuLose.h"
#include "Src/Scripts/Menus/MenuWin.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Src/Scripts/Utils/ResourcesManager.h"
#include "UI/Button.h"
#include "UI/Text.h"

namespace {

using States = Game::States;

class GameStates : public ::testing::Test {
protected:
    void SetUp() override {
        run_.Start();
        run_.Frames(1);
        // Added after the first frame, so the entry into Home at startup is not recorded and a
        // test begins with an empty list.
        run_.game().onStateChange.AddListener([this](States s) { changes_.push_back(s); });
    }
    // Reads the screen's own active flag. The screen must exist under Canvas in the fixture scene.
    bool Shown(std::string_view screen) {
        return run_.Find(std::string("Canvas/") + std::string(screen))->activeSelf();
    }
    std::string LevelLabel() {
        return run_.Find("Canvas/MenuHome/tLevel")->GetComponent<engine::Text>()->text();
    }
    // Calls the button directly, with no touch and no search for what lies on top, so it does not
    // show that a finger could reach the button.
    void Click(std::string_view path) { run_.Find(path)->GetComponent<engine::Button>()->Click(); }

    GameTestWorld run_;
    std::vector<States> changes_;
};

TEST_F(GameStates, TheSceneStartsAtHomeWithLevelOneBuilt) {
    EXPECT_EQ(run_.game().state(), States::Home);
    ASSERT_TRUE(run_.game().map);
    EXPECT_EQ(run_.game().map->transform().parent(), &run_.Find("Stadium")->transform());
    EXPECT_EQ(LevelLabel(), "Level 1");
    EXPECT_TRUE(Shown("MenuHome"));
    EXPECT_FALSE(Shown("MenuGame") || Shown("MenuLose") || Shown("MenuWin"));
}

TEST_F(GameStates, ARepeatedStateDoesNothing) {
    // The address of the built level is kept so that a rebuild would be noticed even if no state
    // change were announced.
    auto* level = run_.game().map.get();
    Game::Home();
    run_.Frames(1);
    EXPECT_TRUE(changes_.empty());
    EXPECT_EQ(run_.game().map.get(), level);
}

TEST_F(GameStates, PlayThenWinRaisesTheLevelAndReportsOneFinish) {
    engine::AnalyticsSdk::ClearEvents();
    Click("Canvas/MenuHome/bPlay");
    EXPECT_EQ(run_.game().state(), States::Playing);
    EXPECT_TRUE(OVManager::instance->HasGameStarted());
    EXPECT_TRUE(Shown("MenuGame") && !Shown("MenuHome"));

    Game::Win();
    EXPECT_EQ(run_.game().state(), States::Win);
    // The stored level rises on the win itself, before the player leaves the win screen.
    EXPECT_EQ(OVBehaviour::DATAMANAGER->GetLevel(), 2);
    // An empty mapLast lets the next GetMap choose again, while a loss keeps the template it
    // holds.
    EXPECT_FALSE(OVBehaviour::RESOURCESMANAGER->mapLast);
    EXPECT_FALSE(OVManager::instance->HasGameStarted());
    EXPECT_EQ(engine::AnalyticsSdk::events().back().name, "ov_level_finished");
    EXPECT_TRUE(Shown("MenuWin"));

    run_.Frames(1);  // the win screen wires its button when it first starts
    Click("Canvas/MenuWin/bNext");
    EXPECT_EQ(run_.game().state(), States::Home);
    EXPECT_EQ(LevelLabel(), "Level 2");
    EXPECT_EQ(run_.game().map->name(), "Map1");
    // The full list also rules out a state that was announced twice or passed through on the way.
    EXPECT_EQ(changes_, (std::vector<States>{States::Playing, States::Win, States::Home}));
}

TEST_F(GameStates, WinPlaysItsSoundBeforeReportingTheLevelThatWasStarted) {
    std::vector<std::string> lines;
    engine::Trace::Enable(true);
    // Cuts each line after its first space to drop the time stamp, which would differ between
    // runs. A line with no space is kept whole, because npos + 1 wraps to 0.
    auto previous = engine::Trace::SetSink(
        [&](const std::string& line) { lines.push_back(line.substr(line.find(' ') + 1)); });
    Game::Play();
    Game::Win();
    // The sink refers to the local list, so the earlier one must be back in place before the test
    // returns.
    engine::Trace::SetSink(std::move(previous));
    engine::Trace::Enable(false);
    // The last entry still names level 1 although the stored level is 2 by then: the report is
    // about the level that was played.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"state Playing", "service game started level 1", "state Win",
                                        "sound play Win volume=1.00 pitch=1.00",
                                        "analytics ov_level_finished", "service game finished won level 1"}));
    EXPECT_EQ(OVBehaviour::DATAMANAGER->GetLevel(), 2);
}

TEST_F(GameStates, LoseWaitsForItsDelayAndOnlyActsWhilePlaying) {
    run_.game().Lose(1.0f);  // at Home: nothing
    // 70 frames are about 1.17 s, past the delay of 1 s, so a loss that was merely waiting would
    // have shown.
    run_.Frames(70);
    EXPECT_EQ(run_.game().state(), States::Home);

    Game::Play();
    run_.game().Lose(0.0f);
    EXPECT_EQ(run_.game().state(), States::Playing);  // never inside the call
    run_.Frames(1);
    EXPECT_EQ(run_.game().state(), States::Lose);
    EXPECT_TRUE(Shown("MenuLose"));
}

TEST_F(GameStates, ALateLoseReplacesAWinThatCameDuringItsDelay) {
    Game::Play();
    run_.game().Lose(0.5f);
    Game::Win();
    // 40 frames are about 0.67 s, past the 0.5 s delay. Whether the game is playing counts when
    // Lose is called, not when its delay runs out, so the loss still takes effect after the win.
    run_.Frames(40);
    EXPECT_EQ(run_.game().state(), States::Lose);
}

TEST_F(GameStates, ALostLevelIsReplayedOnTheSameTemplate) {
    Game::Play();
    run_.game().Lose(0.0f);
    run_.Frames(2);
    Click("Canvas/MenuLose/bRetry");
    EXPECT_EQ(run_.game().state(), States::Home);
    EXPECT_EQ(LevelLabel(), "Level 1");
    EXPECT_EQ(run_.game().map->name(), "Map0");
}

TEST_F(GameStates, AnInterstitialThatFailsToDisplayStillRunsEachNavigationButtonOnce) {
    // An ad service whose interstitials are ready, paced by no interval, and never display.
    OVManager::instance->ovConfig->AndroidInterstitial = "inter";
    auto& ads = engine::GameObject::Create("Ads").AddComponent<AdsManager>();
    ads.delayInterstitialOverride = 0;
    auto& sdk = engine::AdMediationSdk::settings();
    sdk.loadFailureRate = 0;
    // Equal bounds fix the loading time at 1 s, so the 120 frames below, 2 s, are enough for the
    // first advert.
    sdk.loadSecondsMin = sdk.loadSecondsMax = 1.0;
    run_.Frames(120);
    ads.ShowInterstitial();  // the first request of a run never shows one
    sdk.displayFailureRate = 1;
    // One button to try: `before` brings the game to the screen that holds it, and `after` is the
    // state its action must lead to.
    struct Step {
        const char* button;
        std::function<void()> before;
        States after;
    };
    // The order matters: the second step needs no preparation because the first leaves the game in
    // Playing, and it returns to Home for the third.
    const Step steps[] = {
        {"Canvas/MenuHome/bPlay", [] {}, States::Playing},
        {"Canvas/MenuGame/bBack", [] {}, States::Home},
        {"Canvas/MenuLose/bRetry",
         [this] {
             Game::Play();
             run_.game().Lose(0.0f);
         },
         States::Home},
        {"Canvas/MenuWin/bNext",
         [] {
             Game::Play();
             Game::Win();
         },
         States::Home},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        step.before();
        // Lets a loss with no delay take effect and the win screen wire its button before the
        // click.
        run_.Frames(2);
        ASSERT_TRUE(engine::AdMediationSdk::IsInterstitialReady("inter"));
        // Forgets the changes made by the preparation, so that only those of the click are
        // counted.
        changes_.clear();
        Click(step.button);
        EXPECT_TRUE(changes_.empty()) << "the action waits for the advert";
        // Time for the failed display to be reported and for the waiting action to run.
        run_.Frames(2);
        EXPECT_EQ(changes_, std::vector<States>{step.after});
        // 90 frames are 1.5 s, more than the 1 s of loading. The count after them also shows that
        // the action did not run a second time.
        run_.Frames(90);  // the next advert loads
        EXPECT_EQ(changes_.size(), 1u);
    }
}

TEST_F(GameStates, PastTheLastTemplateTheChoiceIsRandomFromTheFirstAllowedAndKeptOnLoss) {
    auto& resources = *OVBehaviour::RESOURCESMANAGER;
    EXPECT_EQ(resources.numberMaps, 3);
    // With three templates, level 4 is the first without one of its own.
    for (int level = 4; level <= 12; ++level) {
        engine::PlayerPrefs::SetInt("LEVEL1", level);
        // Clears the remembered template as a win would, so that GetMap has to choose anew for
        // each level.
        resources.mapLast = nullptr;
        Map* chosen = resources.GetMap();
        ASSERT_TRUE(chosen);
        EXPECT_NE(chosen->name(), "Map0") << level;  // ignoreFirstMapRandom is 1
        EXPECT_EQ(resources.GetMap(), chosen);       // a loss keeps it
    }
}

TEST_F(GameStates, AStoredLevelBelowOneIsReportedAndBuildsTheFirstTemplate) {
    engine::LogCapture log;
    auto& resources = *OVBehaviour::RESOURCESMANAGER;
    // Writes the stored value directly, since winning only ever raises it from 1.
    engine::PlayerPrefs::SetInt("LEVEL1", 0);
    resources.mapLast = nullptr;
    Map* chosen = resources.GetMap();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name(), "Map0");
    EXPECT_TRUE(log.Contains("ResourcesManager: the stored level 0 is below 1", engine::LogLevel::Error));
}

TEST_F(GameStates, ARatePopupThatOutlivesTheControllerNoLongerReachesIt) {
    // The Ref becomes empty if the popup is destroyed, so asserting it again below shows that the
    // popup outlived the controller.
    engine::Ref<OVRatePopup> popup = run_.game().ratePopup;
    ASSERT_TRUE(popup);
    // Compared as a difference, so it does not matter how many others listen.
    const size_t listeners = popup->onComplete.listenerCount();
    engine::Object::Destroy(&run_.game().gameObject());
    run_.Frames(1);  // the controller is freed at the end of the frame
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->onComplete.listenerCount(), listeners - 1);
    // Has no expectation of its own: a listener left behind would be called on a controller that
    // no longer exists.
    popup->onComplete.Invoke(true);
}

TEST_F(GameStates, ShowroomsAndSkipReward) {
    Click("Canvas/MenuHome/bSkinBalls");
    EXPECT_EQ(run_.game().state(), States::SkinBalls);
    EXPECT_TRUE(Shown("MenuSkinBalls") && !Shown("MenuHome"));
    Click("Canvas/MenuHome/bSkinPlayer");  // hidden: the click does nothing
    EXPECT_EQ(run_.game().state(), States::SkinBalls);

    Game::Home();
    Game::Play();
    run_.game().Lose(0.0f);
    run_.Frames(2);
    auto* skip = run_.Find("Canvas/MenuLose/bSkip")->GetComponent<engine::Button>();
    EXPECT_FALSE(skip->interactable());  // no rewarded video is ready
    // Forces the button on so that the click gets through with no video ready. The state must stay
    // at Lose, as the skip is earned by watching.
    skip->SetInteractable(true);
    skip->Click();
    EXPECT_EQ(run_.game().state(), States::Lose);  // the video was not watched
}

TEST_F(GameStates, TheHomeScreensOtherButtonsActWithoutAnAdvert) {
    auto& settings = *OVManager::instance->settingManager;
    ASSERT_TRUE(settings.content);
    // Hidden first, so that only the click can account for it being shown.
    settings.content->SetActive(false);
    Click("Canvas/MenuHome/bSetting");
    EXPECT_TRUE(settings.content->activeSelf());
    EXPECT_EQ(run_.game().state(), States::Home);

    Click("Canvas/MenuHome/bSkinPlayer");
    EXPECT_EQ(run_.game().state(), States::SkinPlayer);
    EXPECT_TRUE(Shown("MenuSkinPlayer") && !Shown("MenuHome"));
}

TEST_F(GameStates, SlowMotionSetsThePhysicsStep) {
    run_.game().SlowMotion(0.3f);
    // The physics step shrinks with the time scale: 0.02 * 0.3 = 0.006. Slowed motion thus keeps
    // 50 physics steps per real second and stays smooth.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.006f);
    run_.game().SlowMotion();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
