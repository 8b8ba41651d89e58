/*
 * Checks the ball's rules in a running level: what a contact does to it, the timed release of a
 * kick, the drift into the player's lane and the final shot on goal. The fixtures build on one
 * another: the base one starts play and freezes the player, and the final-shot ones then move the
 * ball close to the goal. Contact rules are driven by calling the collision hook directly, while
 * kicks and shots run frames until a state or a trace line appears. Two tables supply the kick
 * types and the style gauge's levels, with their expected results.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Physics/BoxCollider.h"
#include "Physics/Collider.h"
#include "Physics/Collision.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Map/MapMain.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Net.h"
#include "Src/Scripts/Opponent.h"
#include "Src/Scripts/Player/Detector.h"
#include "Tests/Platform/TestWorld.h"
#include "Tests/Src/MatchTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A level in play with the player standing still 20 m before the goal line (its own
// movement switched off, so the ball's rules are seen alone).
class BallRules : public MatchTestWorld {
protected:
    // All places are measured back from the net's z, so the checks do not depend on the length of
    // the level. The ball starts at rest on the player's line, between the player and the goal.
    BallRules() {
        Game::Play();
        player().SetEnabled(false);
        player().transform().SetPosition({0.0f, 0.0f, GoalZ() - 20.0f});
        player().Rb()->SetVelocity(Vector3::zero());
        Place({0.0f, 0.3f, GoalZ() - 18.0f});
        Frames(2);
    }
    static void Place(const Vector3& at) {
        ball().transform().SetPosition(at);
        // A moved body would keep its old speed, and the tests compare velocities with an impulse
        // applied from rest.
        ball().Rb()->SetVelocity(Vector3::zero());
    }
    // What the ball's contact hook receives when it touches an object with this tag.
    static void Touch(const char* tag, const Vector3& at) {
        // Each call makes a new object that stays in the scene. The hook is called directly, so
        // its effect can be checked on the next line without running a frame.
        auto& other = GameObject::Create(tag);
        other.SetTag(tag);
        other.transform().SetPosition(at);
        auto& box = other.AddComponent<engine::BoxCollider>();
        // An opponent carries its script as well as its tag, so the hook can work with either; the
        // other tags get the box alone.
        if (std::string(tag) == "Opponent") other.AddComponent<Opponent>();
        ball().OnCollisionEnter(engine::Collision{&box, &other, {}});
    }
    static float GoalZ() { return game().net->transform().position().z; }
};

TEST_F(BallRules, AnOpponentsTouchStealsTheBallAndThePlayersTouchTakesItBack) {
    Touch("Opponent", {0.0f, 0.0f, GoalZ() - 17.0f});
    EXPECT_TRUE(ball().touchedByOpponent());
    // The ball starts at rest, so its speed is the impulse over its mass: -7 for a mass of 1, -3.5
    // for a mass of 2.
    EXPECT_NEAR(ball().Rb()->velocity().z, -7.0f / ball().Rb()->mass(), 0.01f)
        << "an opponent knocks the ball back";
    EXPECT_EQ(TraceCount("ball stolen"), 1);

    // The player's push of 6 adds to what the steal left and does not replace it, so the change is
    // measured: -7 and +6 leave -1 over the mass.
    const float before = ball().Rb()->velocity().z;
    Touch("Player", player().transform().position());
    EXPECT_FALSE(ball().touchedByOpponent());
    EXPECT_NEAR(ball().Rb()->velocity().z - before, 6.0f / ball().Rb()->mass(), 0.01f)
        << "the player knocks it forward";
}

TEST_F(BallRules, AKickThatHitsAnOpponentEndsTheOffensiveWithoutAStealOrAPull) {
    // Sets the state of a kick in flight by hand. Going through Shoot would add the slow-motion
    // wind-up, with the collider off.
    ball().shootPlayer = true;
    ball().ShootOffensive(true);
    Touch("Opponent", {0.0f, 0.0f, GoalZ() - 17.0f});
    EXPECT_FALSE(ball().shootOffensive);
    EXPECT_FALSE(ball().touchedByOpponent());
}

TEST_F(BallRules, TheFloorEndsAnOffensiveKickOnlyFarFromThePlayer) {
    // The same floor contact is sent twice and only the ball's place differs, moved 4 m nearer the
    // goal for the second. The player cannot follow, as its movement is off.
    ball().ShootOffensive(true);
    Touch("Floor", {0.0f, 0.0f, GoalZ() - 18.0f});
    EXPECT_TRUE(ball().shootOffensive) << "4 m from the player";
    Place({0.0f, 0.3f, GoalZ() - 14.0f});
    Touch("Floor", {0.0f, 0.0f, GoalZ() - 14.0f});
    EXPECT_FALSE(ball().shootOffensive) << "6 m from the player";
}

struct KickCase {
    std::string name;
    Ball::TypeShoot type;
    // Goes into the player's detector before the kick. In the table it alone separates a weak shot
    // (10 along the aim) from an offensive one (30).
    bool goalZoneAhead;
    Vector3 impulse;  // of the release; right after it the ball moves at the impulse over its mass
    bool offensive;
};

class KickRelease : public BallRules, public ::testing::WithParamInterface<KickCase> {};

// The release pushes along d, from the player to the ball 3 m ahead and 0.5 m up.
const Vector3 kAhead = Vector3{0.0f, 0.5f, 3.0f}.normalized();

// kAhead.z is 3 / sqrt(0.25 + 9), about 0.986, so the forward impulses come to about 9.9, 29.6 and
// 7.9. The upward part is a fixed number for each kick and does not follow the aim.
INSTANTIATE_TEST_SUITE_P(
    Types, KickRelease,
    ::testing::Values(
        KickCase{
            "WeakShotWithoutGoalZone", Ball::TypeShoot::Shoot, false, {0.0f, 5.0f, kAhead.z * 10.0f}, false},
        KickCase{"ShotInTheGoalZone", Ball::TypeShoot::Shoot, true, {0.0f, 5.0f, kAhead.z * 30.0f}, true},
        KickCase{"Lob", Ball::TypeShoot::Lob, false, {0.0f, 12.0f, kAhead.z * 8.0f}, false}),
    engine::testing::CaseName{});

TEST_P(KickRelease, WindsUpInSlowMotionThenReleasesAtNormalSpeed) {
    player().detector->nearBut = GetParam().goalZoneAhead;

    ball().Shoot(GetParam().type, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    EXPECT_FALSE(ball().col()->enabled());
    EXPECT_TRUE(ball().shootPlayer);

    int realFrames = 0;
    // The comma counts each frame on which the scale is not yet back to 1, then yields false so
    // that the wait goes on. At 60 frames a second, 0.67 s makes the 40 frames expected below.
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::timeScale() == 1.0f || (++realFrames, false); }));
    // 0.2 s of game time at a time scale of 0.3 is about 0.67 s of real time.
    EXPECT_NEAR(realFrames, 40, 2);
    EXPECT_TRUE(ball().col()->enabled());
    EXPECT_EQ(ball().shootOffensive, GetParam().offensive);
    // Speed times mass gives back the impulse, so the table holds whatever the ball weighs.
    const Vector3 v = ball().Rb()->velocity() * ball().Rb()->mass();
    EXPECT_NEAR(v.y, GetParam().impulse.y, 0.5f);
    EXPECT_NEAR(v.z, GetParam().impulse.z, 0.5f);
    EXPECT_EQ(
        TraceCount(
            "ball kick " +
            std::string(engine::EnumNames<Ball::TypeShoot>::names[static_cast<size_t>(GetParam().type)])),
        1);
}

TEST_F(BallRules, TheDriftIntoThePlayersLaneWaitsThreeSecondsAfterAKick) {
    ball().Shoot(Ball::TypeShoot::Lob, nullptr);
    const float kickedAt = engine::Time::time();
    // The two waits bracket the delay: nothing at 2.9 s, then 20 frames (a third of a second) in
    // which the drift must begin. Both use game time, counted from the call to Shoot, so the
    // slowed wind-up is included.
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::time() > kickedAt + 2.9f; }));
    EXPECT_FALSE(ball().approachPlayer);
    ASSERT_TRUE(FramesUntil([&] { return ball().approachPlayer; }, 20));
    EXPECT_GE(engine::Time::time(), kickedAt + 3.0f);
    EXPECT_FALSE(ball().shootPlayer);
}

// The final shot from 10 m before the goal, 3 m up, with the player 10 m further back.
class FinalShot : public BallRules {
protected:
    FinalShot() { Place({0.0f, 3.0f, GoalZ() - 10.0f}); }
    MapMain& stadium() { return *game().mapMain; }
    // A broken wall is a child that has been switched off. Reading its own flag keeps the count
    // right even if the parent were inactive.
    size_t BrokenWalls() {
        size_t broken = 0;
        const auto& walls = stadium().Walls->transform();
        for (size_t i = 0; i < walls.childCount(); ++i)
            broken += !walls.GetChild(i)->gameObject().activeSelf();
        return broken;
    }
};

// niceShot stays unset here, which is what makes the shot plain: the net holds and no wall breaks.
// At 30 m/s the 10 m take about 20 frames, well within the 60 allowed.
TEST_F(FinalShot, APlainShotScoresSpinsInTheNetAndWinsOneSecondLater) {
    ball().Boom();
    EXPECT_NEAR(ball().Rb()->velocity().magnitude(), 30.0f, 0.01f);
    EXPECT_FALSE(ball().Rb()->useGravity());
    ASSERT_TRUE(FramesUntil([] { return ball().goalScored(); }, 60));
    const float scoredAt = engine::Time::time();
    EXPECT_TRUE(FramesUntil([] { return ball().Rb()->isKinematic(); }, 30))
        << "the net's collider catches it";
    ASSERT_TRUE(FramesUntil([] { return game().state() == Game::States::Win; }, 120));
    EXPECT_NEAR(engine::Time::time() - scoredAt, 1.0f, 0.05f);
    EXPECT_FALSE(Traced("goal smash"));
    EXPECT_TRUE(stadium().Net->activeSelf());
    EXPECT_EQ(BrokenWalls(), 0u);
}

TEST_F(FinalShot, AShotThatHitsSomethingElseFirstFails) {
    auto& block = GameObject::Create("Block");
    block.SetTag("Obstacle");
    block.transform().SetPosition({0.0f, 2.0f, GoalZ() - 5.0f});
    // Centred 2 m up and 4 m tall, the block covers heights from 0 to 4 m, so the ball flying at 3
    // m with no gravity must meet it 5 m before the goal.
    block.AddComponent<engine::BoxCollider>().SetSize({4.0f, 4.0f, 1.0f});
    ball().niceShot = true;
    ball().Boom();
    EXPECT_TRUE(ball().shootOffensive);
    ASSERT_TRUE(FramesUntil([this] { return Traced("shot failed on Block"); }, 60));
    EXPECT_FALSE(ball().finalShotInFlight());
    EXPECT_FALSE(ball().shootOffensive);
    EXPECT_TRUE(ball().Rb()->useGravity());
    // Two more seconds show that the failed shot neither scores later nor ends the level.
    Frames(120);
    EXPECT_FALSE(ball().goalScored());
    EXPECT_EQ(game().state(), Game::States::Playing);
}

// A wall costs 8 points of style. With 16 the ball breaks 16 / 8 = 2 walls and leaves 0; with 100
// it breaks 12 for 96 points and leaves 4; with 7 it cannot pay for one and keeps all 7.
struct WallCase {
    std::string name;
    int style;
    size_t broken;
    int styleLeft;
};

class OffensiveShot : public FinalShot, public ::testing::WithParamInterface<WallCase> {};

INSTANTIATE_TEST_SUITE_P(StyleGauge, OffensiveShot,
                         ::testing::Values(WallCase{"Seven", 7, 0, 7}, WallCase{"Sixteen", 16, 2, 0},
                                           WallCase{"Full", 100, 12, 4}),
                         engine::testing::CaseName{});

TEST_P(OffensiveShot, SmashesTheNetAndBreaksTheWallsTheGaugePaysFor) {
    menu().ChangePointStyle(GetParam().style);
    ball().niceShot = true;
    ball().Boom();
    // Wall names count from 0, so the number of broken walls is also the name of the first one
    // that holds: after two breaks, Wall2.
    const std::string holds = "wall holds Wall" + std::to_string(GetParam().broken);
    ASSERT_TRUE(FramesUntil([&] { return Traced(holds); }, 240));
    EXPECT_FALSE(stadium().Net->activeSelf());
    EXPECT_FALSE(stadium().NetCollision->activeSelf());
    EXPECT_TRUE(Traced("net smash walls " + std::to_string(GetParam().style / 8)));
    EXPECT_EQ(BrokenWalls(), GetParam().broken);
    // Break lines count from 1, so with no wall broken there must be no "wall break 0" either. The
    // next line makes sure that the breaking stopped there.
    EXPECT_EQ(Traced("wall break " + std::to_string(GetParam().broken)), GetParam().broken > 0);
    EXPECT_FALSE(Traced("wall break " + std::to_string(GetParam().broken + 1)));
    EXPECT_EQ(menu().pointStyle(), GetParam().styleLeft);
    // The wall that holds bounces the ball back and ends the offensive.
    EXPECT_NEAR(ball().Rb()->velocity().z, -15.0f, 1.0f);
    EXPECT_TRUE(ball().Rb()->useGravity());
    EXPECT_FALSE(ball().shootOffensive);
    // Here the second before the win is counted from the wall that holds, whereas a plain shot
    // counts it from the goal.
    const float heldAt = engine::Time::time();
    ASSERT_TRUE(FramesUntil([] { return game().state() == Game::States::Win; }, 120));
    EXPECT_NEAR(engine::Time::time() - heldAt, 1.0f, 0.05f);

    // The next Home puts back the net, its collider and every wall.
    Game::Home();
    Frames(1);
    EXPECT_TRUE(stadium().Net->activeSelf());
    EXPECT_TRUE(stadium().NetCollision->activeSelf());
    EXPECT_EQ(BrokenWalls(), 0u);
}

}  // namespace
