/*
 * Drives the player through a match by direct calls and simulated contacts, and checks lives,
 * controls, animator flags and the resulting game state. Every test enters play through
 * StartPlaying; power-ups are switched before it, since they take effect as play starts. From
 * there ChangeLife, Touch, FailedShot or LoosePlayer act on the player, and Seconds or Frames let
 * the delayed results arrive. CanMove links many of the checks: a stumble clears it, and while it
 * is false further hits and pans are ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/Animator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/Screen.h"
#include "MatchTestWorld.h"
#include "Src/Packages/UIBonus/Scripts/BonusModule.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Opponent.h"

namespace {

using engine::Vector3;
using States = Game::States;

// An opponent that notes the reactions the player's contact rules ask of it.
class RecordingOpponent : public Opponent {
public:
    // Neither override calls the base class, so the opponent does not react and the call itself is
    // the whole result.
    void Pushback(int power) override { calls.push_back("Pushback " + std::to_string(power)); }
    void FallCharacter(float intensity) override {
        // The cast drops any fraction, so 1.0 is noted as "1" and 1.9 would be too.
        calls.push_back("FallCharacter " + std::to_string(static_cast<int>(intensity)));
    }
    // Kept in call order and compared whole, so an extra or repeated reaction fails a case just as
    // a missing one does.
    std::vector<std::string> calls;
};

}  // namespace

ENGINE_COMPONENT(RecordingOpponent, 0)

namespace {

class PlayerMatch : public MatchTestWorld {
protected:
    RecordingOpponent& MakeOpponent() {
        auto& object = Body("Opponent", {10, 0, 0});
        return object.AddComponent<RecordingOpponent>();
    }
    // The shield comes with its power-up, which the bonus module switches as play starts.
    static void Shielded(bool on) { BonusModule::UnlockBonus("Shield", on ? 2 : 0); }
    // A hit as the contact rules give it, then the end of the stumble as its clip would.
    void HitAndRecover() {
        player().ChangeLife(-1);
        // Without this the next hit would fall within the stumble and cost nothing.
        player().CanMove = true;
    }
};

TEST_F(PlayerMatch, HomeStandsThePlayerOnItsMarkAndPlayingRunsItForward) {
    EXPECT_NEAR(player().transform().position().z, -3, 1e-4);
    EXPECT_FALSE(player().CanMove);
    EXPECT_FALSE(detector().gameObject().activeSelf());
    StartPlaying();
    EXPECT_TRUE(player().CanMove && detector().gameObject().activeSelf());
    EXPECT_EQ(player().Life(), 3);
    Seconds(1);
    EXPECT_EQ(player().speed(), player().maxSpeed);
    // Bounds how long the run-up may take: with a maxSpeed of 10, the player must be past z = 6
    // after one second, so it has to reach full speed almost at once.
    EXPECT_GT(player().transform().position().z, -3 + 0.9 * player().maxSpeed);
}

TEST_F(PlayerMatch, PansMoveTheTargetWithinFiveMetresAndThePlayerSlidesTowardIt) {
    StartPlaying();
    // Scaled by the screen height so that the pan is worth 3 m at any resolution; on a screen 2688
    // pixels high it is 1000 pixels.
    const float pixels = 1000 * engine::Screen::height() / 2688.0f;
    player().GesturePanDeltaX(pixels);
    EXPECT_NEAR(player().targetX(), 0.5f + 3.0f, 1e-4);
    // Another 6 m would take the target from 3.5 to 9.5; it stops at the limit of 5.
    player().GesturePanDeltaX(2 * pixels);
    EXPECT_FLOAT_EQ(player().targetX(), 5.0f);
    const float before = player().transform().position().x;
    Frames(1);  // about one physics step: a fifth of the gap
    const float step = player().transform().position().x - before;
    // From x = 0.5, for example, the gap is 4.5 and the expected step 0.9, give or take 0.225.
    EXPECT_NEAR(step, (5.0f - before) * 0.2f, 0.25f * (5.0f - before) * 0.2f);
    Seconds(2);
    EXPECT_NEAR(player().transform().position().x, 5.0f, 0.01f);

    // Without control a pan leaves the target where it was, rather than being stored for later.
    player().CanMove = false;
    player().GesturePanDeltaX(-pixels);
    EXPECT_FLOAT_EQ(player().targetX(), 5.0f);
}

TEST_F(PlayerMatch, ThreeUnshieldedHitsStumbleInjureAndRagdollThenLose) {
    StartPlaying();
    player().ChangeLife(-1);
    EXPECT_EQ(player().Life(), 2);
    EXPECT_FALSE(player().CanMove);
    player().ChangeLife(-1);  // during the stumble: ignored
    EXPECT_EQ(player().Life(), 2);
    Seconds(1);  // the stumble clip ends and gives the controls back
    EXPECT_TRUE(player().CanMove);

    // The second hit that counts, leaving one life: the player is injured but still up.
    HitAndRecover();
    EXPECT_TRUE(player().Anim->GetBool("Injured"));
    player().ChangeLife(-1);
    EXPECT_EQ(player().Life(), 0);
    EXPECT_TRUE(Traced("player down"));
    EXPECT_FALSE(player().Col()->enabled());
    EXPECT_TRUE(player().Rb()->isKinematic());
    // The loss is bracketed: still playing 0.9 s after the last hit, lost by 1.1 s.
    Seconds(0.9);
    EXPECT_EQ(game().state(), States::Playing);
    Seconds(0.2);
    EXPECT_EQ(game().state(), States::Lose);
}

TEST_F(PlayerMatch, TheShieldAbsorbsSixHitsBreaksOnTheSeventhAndLosesOnTheTenth) {
    Shielded(true);
    StartPlaying();
    EXPECT_EQ(player().Life(), 10);
    auto& shield = *player().character->Shield;
    EXPECT_TRUE(shield.activeSelf());
    // No recovery is needed between these hits, because a shielded one causes no stumble: 10 lives
    // go straight down to 4.
    for (int hit = 1; hit <= 6; ++hit) player().ChangeLife(-1);
    EXPECT_EQ(player().Life(), 4);
    EXPECT_TRUE(player().IsShield() && player().CanMove);

    player().ChangeLife(-1);
    EXPECT_FALSE(player().IsShield() || shield.activeSelf());
    EXPECT_FALSE(player().CanMove);
    EXPECT_TRUE(Traced("player shield broken"));
    // The seventh hit stumbles the player as the shield breaks, so control is given back by hand
    // before the last three hits take the remaining lives.
    player().CanMove = true;
    HitAndRecover();
    HitAndRecover();
    player().ChangeLife(-1);
    EXPECT_EQ(player().Life(), 0);
    Seconds(1.1);
    EXPECT_EQ(game().state(), States::Lose);
}

TEST_F(PlayerMatch, AFailedShotGivesTheFullLivesBackASecondLater) {
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "unshielded");
        Shielded(shielded);
        Game::Home();
        StartPlaying();
        // Brings the lives below full first, to 2 of 3 or 9 of 10; otherwise their return could
        // not be seen.
        HitAndRecover();
        player().FailedShot();
        Seconds(0.9);
        EXPECT_LT(player().Life(), shielded ? 10 : 3);
        Seconds(0.2);
        EXPECT_EQ(player().Life(), shielded ? 10 : 3);
        EXPECT_TRUE(player().CanMove);
        Game::Win();
    }
}

TEST_F(PlayerMatch, OpponentContactsFollowTheFirstMatchingRule) {
    struct Case {
        const char* name;
        void (Player::*flag)(bool);  // none: a plain run
        bool giant;
        bool shield;
        int lifeLost;
        std::vector<std::string> calls;
        int style;
    };
    // Where two conditions hold, the row shows which wins: a giant that tackles gives the giant's
    // 2, not the tackle's 1. A shielded contact both costs a life and pushes the opponent back.
    const Case cases[] = {
        {"plain", nullptr, false, false, 1, {}, 0},
        {"tackling", &Player::IsTackling, false, false, 0, {"FallCharacter 1"}, 0},
        {"giant tackling", &Player::IsTackling, true, false, 0, {"FallCharacter 2"}, 0},
        {"giant", nullptr, true, false, 0, {"FallCharacter 2"}, 0},
        {"dribbling", &Player::IsDribbling, false, false, 0, {"Pushback 10"}, 0},
        {"juggling", &Player::IsJuggling, false, false, 0, {"Pushback 10"}, 0},
        {"shielded", nullptr, false, true, 1, {"Pushback 10"}, 0},
        {"jumping", &Player::IsJumping, false, false, 0, {}, 3},
        {"shocking", &Player::IsShocking, false, false, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Home();
        Shielded(c.shield);
        StartPlaying();
        if (c.flag) (player().*c.flag)(true);
        player().IsGiant(c.giant);
        // Read after the flags are set, so the difference counts the contact alone.
        const int lives = player().Life();
        auto& opponent = MakeOpponent();
        Touch(opponent.gameObject());
        EXPECT_EQ(lives - player().Life(), c.lifeLost);
        EXPECT_EQ(opponent.calls, c.calls);
        // The row after the jump expects 0 again, so the jump's style 3 must not carry over into a
        // new run.
        EXPECT_EQ(menu().pointStyle(), c.style);
        // The same player serves all rows; a flag left on could decide the next row's contact.
        if (c.flag) (player().*c.flag)(false);
        player().IsGiant(false);
        player().IsShield(false);
        engine::Object::Destroy(&opponent.gameObject());
    }
}

TEST_F(PlayerMatch, ObstaclesCostALifeUnlessJumpingGiantOrShielded) {
    struct Case {
        const char* name;
        void (Player::*flag)(bool);
        int lifeLost;
    };
    // Unlike an opponent, an obstacle costs a shielded player no life. The shield is set directly
    // on the player here, without the power-up.
    const Case cases[] = {{"plain", nullptr, 1},
                          {"jumping", &Player::IsJumping, 0},
                          {"giant", static_cast<void (Player::*)(bool)>(&Player::IsGiant), 0},
                          {"shielded", static_cast<void (Player::*)(bool)>(&Player::IsShield), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Home();
        StartPlaying();
        if (c.flag) (player().*c.flag)(true);
        const int lives = player().Life();
        auto& obstacle = Body("Obstacle", {10, 0, 0});
        Touch(obstacle);
        EXPECT_EQ(lives - player().Life(), c.lifeLost);
        if (c.flag) (player().*c.flag)(false);
        engine::Object::Destroy(&obstacle);
    }
}

TEST_F(PlayerMatch, TheFloorEndsAJump) {
    StartPlaying();
    player().IsJumping(true);
    EXPECT_TRUE(player().Anim->GetBool("Jump"));
    auto& floor = Body("Floor", {10, 0, 0});
    Touch(floor);
    // The player's own state and the animator's flag are checked together, as the clip would
    // otherwise go on after landing.
    EXPECT_FALSE(player().IsJumping() || player().Anim->GetBool("Jump"));
}

TEST_F(PlayerMatch, LosingTheBallActsOnceAndLosesASecondLater) {
    StartPlaying();
    player().LoosePlayer();
    // The repeated call must change nothing: the trace line is counted once below.
    player().LoosePlayer();
    EXPECT_TRUE(player().IsLose());
    EXPECT_EQ(player().speed(), 0.0f);
    EXPECT_EQ(TraceCount("player lost the ball"), 1);
    Seconds(1.1);
    EXPECT_EQ(game().state(), States::Lose);
}

TEST_F(PlayerMatch, ChangingTheCharacterStandsTheNewModelOnTheMark) {
    StartPlaying();
    // Runs the player off its mark first, so that finding it at z = -3 afterwards proves it was
    // put back.
    Seconds(1);
    auto* model = engine::Resources::Load<engine::GameObject>("Skins/Skin1");
    ASSERT_NE(model, nullptr);
    player().ChangeCharacter(*model->GetComponent<Character>());
    Frames(1);
    EXPECT_EQ(player().character->transform().parent(), &player().transform());
    // The animator reference has to follow the new model; a stale one would still point at the
    // replaced character.
    EXPECT_EQ(player().Anim.get(), player().character->GetComponent<engine::Animator>());
    EXPECT_NEAR(player().transform().position().z, -3, 1e-4);
    EXPECT_FALSE(player().CanMove);
}

}  // namespace
