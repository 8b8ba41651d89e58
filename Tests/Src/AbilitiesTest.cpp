/*
 * Each test presses an ability through ActivateAbility, then steps simulated time and checks the
 * flags, the ball and the buttons on both sides of the moment a change is due. The delays in a
 * test add up, so each check belongs to a time since the press. A second group leaves out the
 * match start and looks at which abilities are unlocked, comparing the ability, its button and the
 * stored flag.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime/Debug.h"
#include "MatchTestWorld.h"
#include "Physics/PhysicsWorld.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Player/AbilityManager.h"
#include "Src/Scripts/Utils/DataManager.h"

namespace {

using engine::Vector3;

class Abilities : public MatchTestWorld {
protected:
    void SetUp() override {
        StartPlaying();
        Seconds(0.5);  // the ball has settled in front of the running player
    }
    // The bound of 8 has to cover the whole enumeration, because a false result is read as all
    // buttons being frozen.
    static bool AnyButtonUsable() {
        for (int state = 0; state < 8; ++state) {
            if (Usable(static_cast<AbilityState>(state))) return true;
        }
        return false;
    }
    // Compares the parent itself, so a ball that merely lies at the feet doesn't count as held.
    static bool Held() { return ball().transform().parent() == player().character->dribble.get(); }
};

// The checks fall 0.25, 0.65, 0.85 and 1.25 s after the press. Both periods run from the catch at
// about 0.2 s: the buttons return near 0.7 s and the ball is let go near 1.2 s.
TEST_F(Abilities, DribbleCatchesTheBallGivesTheButtonsBackAfterHalfASecondAndReleasesAfterOne) {
    player().ActivateAbility(AbilityState::Dribble);
    // No frame has run yet, so the press itself has to freeze the buttons.
    EXPECT_FALSE(AnyButtonUsable());
    Seconds(0.25);  // the ball's 0.2-second flight to the feet
    EXPECT_TRUE(player().IsDribbling() && Held());
    EXPECT_TRUE(ball().Rb()->isKinematic());
    EXPECT_TRUE(engine::PhysicsWorld::current().GetIgnoreCollision(*player().Col(), *ball().col()));
    Seconds(0.4);
    EXPECT_FALSE(AnyButtonUsable());
    Seconds(0.2);
    EXPECT_TRUE(Usable(AbilityState::Shoot) && Usable(AbilityState::Jump));
    EXPECT_TRUE(player().IsDribbling());
    Seconds(0.4);
    EXPECT_FALSE(player().IsDribbling() || Held());
    EXPECT_FALSE(ball().Rb()->isKinematic());
    // Letting go must hand the ball back to the game's transform, not leave it without a parent.
    EXPECT_EQ(ball().transform().parent(), &game().transform());
    EXPECT_FALSE(engine::PhysicsWorld::current().GetIgnoreCollision(*player().Col(), *ball().col()));
}

TEST_F(Abilities, JuggleHoldsTheBallAndTheButtonsForThreeSeconds) {
    player().ActivateAbility(AbilityState::Juggle);
    Seconds(0.25);
    EXPECT_TRUE(player().IsJuggling() && Held());
    EXPECT_EQ(ball().transform().localPosition(), Vector3::zero());
    // This is 3.05 s after the press and the juggle still runs, so its three seconds count from
    // the catch, not from the press.
    Seconds(2.8);
    EXPECT_TRUE(player().IsJuggling() && !AnyButtonUsable());
    Seconds(0.2);
    EXPECT_FALSE(player().IsJuggling() || Held());
    EXPECT_TRUE(Usable(AbilityState::Shoot));
}

TEST_F(Abilities, ShockKeepsThePlayerSafeForOneAndAHalfSecondsAndItsClipFiresTheBlast) {
    player().ActivateAbility(AbilityState::Shock);
    EXPECT_TRUE(player().IsJumping() && player().IsShocking());
    EXPECT_FALSE(player().CanTakeDamage());
    Seconds(1.0);
    EXPECT_TRUE(Traced("blast shock"));
    // The checks at 1.4 s and 1.6 s bracket the end of the protection at 1.5 s.
    Seconds(0.4);
    EXPECT_FALSE(player().CanTakeDamage());
    Seconds(0.2);
    EXPECT_FALSE(player().IsJumping() || player().IsShocking());
    EXPECT_TRUE(player().CanTakeDamage());
    EXPECT_TRUE(Usable(AbilityState::Jump));
}

TEST_F(Abilities, JumpLiftsThePlayerOnceUntilItLands) {
    Seconds(1.5);  // the ball rolls ahead: a jump onto the resting ball would ride up on it
    player().ActivateAbility(AbilityState::Jump);
    EXPECT_TRUE(player().IsJumping());
    Frames(1);
    const float rise = player().Rb()->velocity().y;
    EXPECT_GT(rise, 5.0f);
    // Gravity alone slows the rise, so a speed below the first reading shows that the second press
    // added no impulse.
    player().ActivateAbility(AbilityState::Jump);  // in the air: nothing more
    Frames(1);
    EXPECT_LT(player().Rb()->velocity().y, rise);
    Seconds(2);  // back on the pitch
    EXPECT_FALSE(player().IsJumping());
}

TEST_F(Abilities, TackleSlidesUntilItsClipEnds) {
    player().ActivateAbility(AbilityState::Tackle);
    EXPECT_TRUE(player().IsTackling());
    Seconds(1);
    EXPECT_FALSE(player().IsTackling());
}

TEST_F(Abilities, RedCardFreezesTheButtonsUntilItsClipBlows) {
    player().ActivateAbility(AbilityState::RedCard);
    EXPECT_FALSE(AnyButtonUsable());
    Seconds(0.3);
    EXPECT_FALSE(AnyButtonUsable());
    Seconds(0.5);
    EXPECT_TRUE(Traced("blast red card"));
    EXPECT_TRUE(Usable(AbilityState::Shoot));
}

TEST_F(Abilities, ShootAndLobTargetTheNearestLiveOpponentInRange) {
    player().ActivateAbility(AbilityState::Shoot);
    EXPECT_FALSE(player().Opponent);

    const auto at = player().transform().position();
    auto& far = Body("Opponent", at + Vector3{0, 0, 10});
    auto& near = Body("Opponent", at + Vector3{0, 0, 5});
    // The farther body comes first, so taking the first entry would fail. No frame runs between
    // filling the list and the press.
    detector().opponentsInRange = {&far.transform(), &near.transform()};
    player().ActivateAbility(AbilityState::Lob);
    EXPECT_EQ(player().Opponent.get(), &near.transform());

    // The test doesn't edit the list after this, so the search must pass over the destroyed body
    // and settle on the one 10 ahead.
    engine::Object::DestroyImmediate(&near);
    player().ActivateAbility(AbilityState::Shoot);
    EXPECT_EQ(player().Opponent.get(), &far.transform());
}

class AbilityUnlocks : public MatchTestWorld {};

TEST_F(AbilityUnlocks, AFirstRunUnlocksShootAndJumpOnly) {
    for (int i = 0; i < 8; ++i) {
        const auto state = static_cast<AbilityState>(i);
        const bool starting = state == AbilityState::Shoot || state == AbilityState::Jump;
        SCOPED_TRACE(std::string(NameOf(state)));
        EXPECT_EQ(ability(state).isUnlocked, starting);
        EXPECT_EQ(button(state).IsButtonLocked(), !starting);
        EXPECT_EQ(OVBehaviour::DATAMANAGER->IsUnlockAbility(std::string(NameOf(state))), starting);
    }
}

TEST_F(AbilityUnlocks, AStoredFlagUnlocksItsButtonOnTheNextHome) {
    OVBehaviour::DATAMANAGER->UnlockAbility("Tackle");
    // Storing the flag doesn't touch the button; it is only seen to open after going through Play
    // and Home.
    EXPECT_TRUE(button(AbilityState::Tackle).IsButtonLocked());
    Game::Play();
    Game::Home();
    EXPECT_FALSE(button(AbilityState::Tackle).IsButtonLocked());
    EXPECT_TRUE(ability(AbilityState::Tackle).isUnlocked);
}

TEST_F(AbilityUnlocks, AListOfTheWrongLengthIsRebuiltFromTheChildAbilitiesInStateOrder) {
    auto& manager = *player().abilityManager;
    // After the swap and the pop, state 7 stands first and state 0 is missing. Appending one entry
    // would restore the length but not the order, so only a full rebuild passes.
    std::swap(manager.abilities[0], manager.abilities[7]);
    manager.abilities.pop_back();
    engine::LogCapture log;
    manager.InitAbilities();
    EXPECT_EQ(log.Count("bad init, store as prefab in play mode, then reference it in editor"), 1u);
    ASSERT_EQ(manager.abilities.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(static_cast<size_t>(manager.abilities[i]->abilityState), i);
    ASSERT_EQ(menu().abilityButtons.size(), 8u);
    EXPECT_EQ(menu().abilityButtons[5]->gameObject().name(), "BAbilityTackle");
    EXPECT_EQ(menu().abilityButtons[5]->transform().parent(), &menu().actionsBallAway->transform());
}

}  // namespace
