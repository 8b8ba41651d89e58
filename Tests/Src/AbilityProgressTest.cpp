/*
 * Each win adds the next ability's step to a stored gauge, and the win screen animates up to that
 * value before it offers a way on. The tests prepare the store, win a level, wait out the
 * animation and click a button. They then check the game state and what the store kept: a partly
 * filled gauge survives, while unlocking or declining empties it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProgressionTestWorld.h"
#include "Src/Scripts/Player/Abilities/Ability.h"
#include "Src/Scripts/Player/AbilityManager.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/TextLabel.h"

namespace {

using States = Game::States;

// The win screen of the game scene. On a fresh store Shoot and Jump are unlocked and Lob, with the
// largest step (0.5, free), is the next one to unlock.
class AbilityProgress : public ProgressionTestWorld {
protected:
    static DataManager& store() { return *OVBehaviour::DATAMANAGER; }
    // Indexing by state relies on the manager keeping its list in state order.
    static Ability& ability(AbilityState state) {
        return *OVBehaviour::PLAYER->abilityManager->abilities[static_cast<size_t>(state)];
    }
    // Leaves `next` the only locked ability.
    static void LockOnly(AbilityState next) {
        // This only unlocks the others and never locks `next`, which must still be locked when it
        // is called.
        for (int i = 0; i < 8; ++i) {
            if (static_cast<AbilityState>(i) != next)
                store().UnlockAbility(NameOf(static_cast<AbilityState>(i)));
        }
    }
    float Fill() { return Find("Canvas/MenuWin/Ability/iFill")->GetComponent<engine::Image>()->fillAmount(); }
    std::string Percent() {
        return Find("Canvas/MenuWin/Ability/tPercent")->GetComponent<engine::TextLabel>()->text();
    }
    // The name is a path below the win menu, so nested objects such as "Ability/Shiny" work too.
    bool Offered(std::string_view button) {
        return Active(std::string("Canvas/MenuWin/") + std::string(button));
    }
};

TEST_F(AbilityProgress, EachWinFillsTheGaugeByTheStepAndKeepsItForTheNextWin) {
    WinALevel();
    EXPECT_TRUE(Offered("Ability"));
    // The store has the full step at once, while the picture lags behind: after 1 s of the 2 s
    // fill it shows half of 0.5, which is 0.25.
    EXPECT_FLOAT_EQ(store().GetAbilityUnlock(), 0.5f);
    Seconds(1.0);
    EXPECT_NEAR(Fill(), 0.25f, 0.02f) << "the gauge fills in 2 s";
    EXPECT_FALSE(Offered("bNext"));
    Seconds(1.1);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(Percent(), "50%");
    EXPECT_TRUE(Traced("progress Lob 50"));
    EXPECT_TRUE(Offered("bNext"));
    EXPECT_FALSE(Offered("bFreeReward") || Offered("bReward") || Offered("bNoThanks"));

    Click("Canvas/MenuWin/bNext");
    EXPECT_EQ(state(), States::Home) << "without an interstitial";
    EXPECT_FLOAT_EQ(store().GetAbilityUnlock(), 0.5f);
}

TEST_F(AbilityProgress, AFullGaugeOffersAFreeAbilityAloneAndTakingItUnlocksIt) {
    // Half a gauge beforehand plus Lob's step of 0.5 makes exactly 1.0.
    store().AddAbilityUnlock(0.5f);
    WinALevel();
    Seconds(2.1);
    EXPECT_EQ(Percent(), "100%");
    EXPECT_TRUE(Offered("bFreeReward") && Offered("Ability/Shiny"));
    // Waits past the 1.5 s after which a video offer shows its way out, to prove that none appears
    // here.
    Seconds(2.0);
    EXPECT_FALSE(Offered("bNext") || Offered("bNoThanks") || Offered("bReward"));

    Click("Canvas/MenuWin/bFreeReward");
    EXPECT_EQ(state(), States::Home);
    EXPECT_TRUE(store().IsUnlockAbility("Lob"));
    EXPECT_FLOAT_EQ(store().GetAbilityUnlock(), 0.0f);
    EXPECT_TRUE(Traced("progress unlock Lob"));
}

// A full gauge of an ability that needs a video: the reward button at once, the way out 1.5 s later.
TEST_F(AbilityProgress, AFullGaugeThatNeedsAVideoUnlocksOnlyWhenTheVideoIsWatched) {
    for (const VideoAnswer& c : kVideoAnswers) {
        SCOPED_TRACE(c.name);
        Restart(false);
        LockOnly(AbilityState::Shock);
        // Empties the gauge so that each answer starts from the same 0.9, whatever the case before
        // left behind.
        store().ResetAbilityUnlock();
        store().AddAbilityUnlock(0.9f);
        Seconds(kAdsReady);
        WinALevel();
        Seconds(2.1);
        EXPECT_TRUE(Offered("bReward"));
        EXPECT_FALSE(Offered("bNext") || Offered("bNoThanks") || Offered("bFreeReward"));
        Seconds(1.5);
        EXPECT_TRUE(Offered("bNoThanks"));

        // The answer has to be set up before the click that asks for the video.
        AnswerVideos(c);
        Click("Canvas/MenuWin/bReward");
        Settle();
        // Without a watched video the ability stays locked and the player remains on the win
        // screen.
        EXPECT_EQ(store().IsUnlockAbility("Shock"), c.watched);
        EXPECT_EQ(state(), c.watched ? States::Home : States::Win);
    }
}

TEST_F(AbilityProgress, DecliningHalvesTheStepForTheRunWithinItsBounds) {
    struct Case {
        float step, halved;
    };
    // 0.3 halves to 0.15 and 1.0 to 0.5, but 0.1 stays as it is instead of dropping to 0.05.
    for (const Case& c : {Case{0.3f, 0.15f}, Case{0.1f, 0.1f}, Case{1.0f, 0.5f}}) {
        SCOPED_TRACE(c.step);
        Restart(false);
        LockOnly(AbilityState::RedCard);
        // Set after Restart, since a new run brings back the configured step.
        ability(AbilityState::RedCard).unlockPercentage = c.step;
        store().ResetAbilityUnlock();
        // The gauge is full before the win, so the offer appears even with the smallest step.
        store().AddAbilityUnlock(1.0f);
        WinALevel();
        // The gauge needs 2 s to fill, and the button to decline follows 1.5 s later.
        Seconds(2.1 + 1.5);
        Click("Canvas/MenuWin/bNoThanks");
        EXPECT_EQ(state(), States::Home);
        EXPECT_FLOAT_EQ(store().GetAbilityUnlock(), 0.0f);
        EXPECT_FALSE(store().IsUnlockAbility("RedCard"));
        EXPECT_FLOAT_EQ(ability(AbilityState::RedCard).unlockPercentage, c.halved);
    }
    // The last case left the step at 0.5, so reading 0.2 shows that the halving wasn't carried
    // over.
    Restart();
    EXPECT_FLOAT_EQ(ability(AbilityState::RedCard).unlockPercentage, 0.2f)
        << "a new run has the configured step";
}

TEST_F(AbilityProgress, WithEveryAbilityUnlockedOnlyNextIsOffered) {
    LockOnly(AbilityState::Shoot);
    store().UnlockAbility("Shoot");
    WinALevel();
    // Checked without a wait, as there is no gauge to fill before the button appears.
    EXPECT_TRUE(Offered("AllUnlock") && Offered("bNext"));
    EXPECT_FALSE(Offered("Ability") || Offered("bReward"));
    Click("Canvas/MenuWin/bNext");
    EXPECT_EQ(state(), States::Home);
}

TEST_F(AbilityProgress, TheWinScreenPaysAndShowsTheLevelsCoins) {
    WinALevel();
    EXPECT_EQ(Find("Canvas/MenuWin/tCoins")->GetComponent<engine::TextLabel>()->text(), "+50");
    EXPECT_EQ(Find("Canvas/MenuWin/CoinTotal/tCoin")->GetComponent<engine::TextLabel>()->text(), "50");
    // Pay, shown total and stored coins are all 50, so the balance began at zero.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("COINS"), 50);
}

TEST_F(AbilityProgress, TheShineSweepsWhileShownAndStartsOverWhenShownAgain) {
    auto& shiny = *Find("Canvas/MenuWin/Ability/Shiny");
    auto* shine = Find("Canvas/MenuWin/Ability/Shiny/Shine")->GetComponent<engine::RectTransform>();
    // No level is won here; the parents are switched on by hand because the shine is only active
    // when they are.
    Find("Canvas/MenuWin/Ability")->SetActive(true);
    Find("Canvas/MenuWin")->SetActive(true);
    shiny.SetActive(true);
    const float start = shine->anchoredPosition().x;
    Seconds(0.75);
    const float halfway = shine->anchoredPosition().x;
    EXPECT_NEAR(halfway, (start + 1000.0f) / 2, 20.0f) << "1.5 s to x 1000, linear";
    shiny.SetActive(false);
    EXPECT_EQ(shine->anchoredPosition().x, start) << "hidden, it goes back to its place";
    shiny.SetActive(true);
    Frames(1);
    EXPECT_LT(shine->anchoredPosition().x, halfway) << "the sweep starts over";
    // With the frame before it, this is longer than one sweep, so a shine that ran only once would
    // be resting at 1000.
    Seconds(1.5);
    EXPECT_LT(shine->anchoredPosition().x, 1000.0f) << "and loops";
}

}  // namespace
