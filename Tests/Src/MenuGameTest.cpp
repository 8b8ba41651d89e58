/*
 * Works the in-match menu of the real game scene and reads back what a player would see or cause.
 * Each test gets its own world from MatchTestWorld, already playing, then calls the menu or clicks
 * one of its buttons. Results are read from widget state such as fill amounts and active flags,
 * from flags on the abilities and the player, and from trace lines. Fills that move over time are
 * checked only after some frames have run.
 */
#include <gtest/gtest.h>

#include "MatchTestWorld.h"
#include "Src/Scripts/Minigame.h"
#include "UI/Image.h"

namespace {

using engine::Vector3;

class InLevelDisplay : public MatchTestWorld {
protected:
    // The base constructor has loaded the scene by now, so play can start here, before each test
    // body.
    void SetUp() override { StartPlaying(); }
    static void Press(AbilityState state) { button(state).BAbility()->Click(); }
    static float Overlay(AbilityState state) { return button(state)._iFillAmount->fillAmount(); }
    // Both bars must be active, so a false result can also mean that just one is hidden.
    static bool BarsShown() {
        return menu().actionsBallNear->activeSelf() && menu().actionsBallAway->activeSelf();
    }
};

TEST_F(InLevelDisplay, TheStyleGaugeStaysWithinZeroAndAHundred) {
    struct Case {
        int start, add, expected;
    };
    // Sums beyond the range stop at its ends: 5 - 10 = -5 gives 0 and 90 + 30 = 120 gives 100,
    // while 40 + 7 = 47 is kept.
    for (const Case c : {Case{5, -10, 0}, Case{90, 30, 100}, Case{40, 7, 47}}) {
        menu().pointStyle(c.start);
        menu().ChangePointStyle(c.add);
        EXPECT_EQ(menu().pointStyle(), c.expected);
        // The points are right at once, but the fill is read 15 frames later, when 47 points must
        // show as 0.47.
        Seconds(0.25);
        EXPECT_NEAR(menu().FillStylePoint->fillAmount(), c.expected / 100.0f, 1e-4);
    }
}

TEST_F(InLevelDisplay, AnAbilityButtonIsSpentUntilItsRefillEnds) {
    const float refill = ability(AbilityState::Jump).timeFillAmount;
    Press(AbilityState::Jump);
    EXPECT_TRUE(player().IsJumping());
    EXPECT_FALSE(ability(AbilityState::Jump).canUse);
    EXPECT_FLOAT_EQ(Overlay(AbilityState::Jump), 1.0f);
    Seconds(refill / 2);
    EXPECT_NEAR(Overlay(AbilityState::Jump), 0.5f, 0.05f);
    // Drops whatever the first press traced, so a line found below could only come from the second
    // one.
    ClearTrace();
    Press(AbilityState::Jump);  // still refilling: nothing
    EXPECT_FALSE(Traced("ability Jump"));
    Seconds(refill / 2 + 0.1);
    EXPECT_TRUE(ability(AbilityState::Jump).canUse);
    EXPECT_FLOAT_EQ(Overlay(AbilityState::Jump), 0.0f);
}

TEST_F(InLevelDisplay, APressWhileThePlayerCannotMoveSpendsTheChargeOnly) {
    player().CanMove = false;
    Press(AbilityState::Shoot);
    EXPECT_FALSE(Traced("ability Shoot"));
    EXPECT_FALSE(ability(AbilityState::Shoot).canUse);
    // The refill runs even though no ability was performed; the extra 0.1 s is six frames of
    // margin past its end.
    Seconds(ability(AbilityState::Shoot).timeFillAmount + 0.1);
    EXPECT_TRUE(ability(AbilityState::Shoot).canUse);
}

TEST_F(InLevelDisplay, LockingAndHidingNeverMakeALockedButtonUsable) {
    menu().LockButton(AbilityState::Tackle, false);
    EXPECT_TRUE(Usable(AbilityState::Tackle));
    EXPECT_FALSE(button(AbilityState::Tackle)._iLocked->enabled());
    menu().LockButton(AbilityState::Tackle, true);
    EXPECT_FALSE(Usable(AbilityState::Tackle));
    EXPECT_TRUE(button(AbilityState::Tackle)._iLocked->enabled());
    // Tackle is still locked here, so showing the buttons again must free Shoot and Jump but not
    // Tackle.
    menu().HideAllButtons(true);
    EXPECT_FALSE(Usable(AbilityState::Shoot));
    menu().HideAllButtons(false);
    EXPECT_TRUE(Usable(AbilityState::Shoot) && Usable(AbilityState::Jump));
    EXPECT_FALSE(Usable(AbilityState::Tackle));
}

TEST_F(InLevelDisplay, TheMiddleButtonPassesOrStartsTheFinalShotAsTheZoneSays) {
    auto& ally = Body("Ally", player().transform().position() + Vector3{-2, 0, 10});
    // The list is written by hand and the button clicked before another frame runs, so the pass
    // has this one ally to go to.
    detector().alliesInRange = {&ally.transform()};
    menu().DisplayMiddleButton(true, false);
    menu().bButtonSuperShot->Click();
    EXPECT_TRUE(Traced("player pass Ally"));
    EXPECT_TRUE(player().IsPassing());

    // Clears the pass by hand so that the second press starts from a player who is not passing.
    player().IsPassing(false);
    detector().nearBut = true;
    menu().DisplayMiddleButton(true, true);
    menu().bButtonSuperShot->Click();
    EXPECT_TRUE(Traced("player final shot"));
    EXPECT_FALSE(menu().bButtonSuperShot->gameObject().activeSelf());
    EXPECT_FALSE(player().CanMove);
    Seconds(0.65);  // the jump: the timing panel opens and the game slows down
    EXPECT_TRUE(menu().SuperShotUI->gameObject().activeSelf());
    EXPECT_FALSE(BarsShown());
}

TEST_F(InLevelDisplay, TheMiddleButtonIgnoresPressesWhileTheBallIsHeld) {
    player().IsJuggling(true);
    // Apart from the juggling this is the setup that starts the final shot in the test above, so
    // the held ball is what blocks it.
    detector().nearBut = true;
    menu().DisplayMiddleButton(true, true);
    menu().bButtonSuperShot->Click();
    EXPECT_FALSE(Traced("player final shot"));
    player().IsJuggling(false);
}

TEST_F(InLevelDisplay, HomeResetsTheGaugeTheMiddleButtonAndThePanel) {
    // Gauge, button, panel and bars are all moved off their home state first, otherwise the checks
    // after Home could pass without a reset.
    menu().ChangePointStyle(50);
    menu().DisplayMiddleButton(true, true);
    menu().SuperShotUI->gameObject().SetActive(true);
    menu().UpdateDisplayAction(false);
    Game::Home();
    Seconds(0.25);
    EXPECT_EQ(menu().pointStyle(), 0);
    EXPECT_FLOAT_EQ(menu().FillStylePoint->fillAmount(), 0.0f);
    EXPECT_FALSE(menu().bButtonSuperShot->gameObject().activeSelf());
    EXPECT_EQ(menu().bImage3->sprite(), menu().Pass);
    EXPECT_FALSE(menu().SuperShotUI->gameObject().activeSelf());
    EXPECT_TRUE(BarsShown());
}

TEST_F(InLevelDisplay, BallNearShowsTheBarsOnlyWhenTheValueChanges) {
    menu().BallNear(true);
    // Hides the bars behind BallNear's back: a repeated true leaves them hidden, and the change to
    // false brings them back.
    menu().UpdateDisplayAction(false);
    menu().BallNear(true);
    EXPECT_FALSE(BarsShown());
    menu().BallNear(false);
    EXPECT_TRUE(BarsShown());
}

}  // namespace
