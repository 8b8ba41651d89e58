/*
 * Places opponents from the real prefab around the ball in the loaded match and checks how they
 * wake, chase, react to abilities and stop at the end of a level. Make hangs them under the map,
 * where the end of the level finds them, and gives them names that the trace lines end with.
 * Results are read from the opponent's own state, from the trace and from the style gauge, which
 * reactions feed. Most checks need a frame or two first, so that the chase, the contacts or a
 * destruction can take effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Animation/Animator.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Physics/Collider.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/ExplosionDetector.h"
#include "Src/Scripts/Map/Map.h"
#include "Src/Scripts/Opponent.h"
#include "Tests/Src/MatchTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Opponents made from the real template, standing on the level's pitch at a distance from the
// ball resting in front of the player at home.
class Opponents : public MatchTestWorld {
protected:
    // The offset is counted from the ball's spot on the ground, and positive z lies ahead of the
    // player. The name is set after instantiation, so a test should give distinct names when it
    // tells opponents apart by trace.
    static Opponent& Make(const std::string& name, const Vector3& fromBall,
                          const char* path = "Prefabs/Opponent") {
        auto* original = engine::Resources::Load<GameObject>(path);
        auto& made = engine::Object::Instantiate(*original, BallAt() + fromBall,
                                                 engine::Quaternion::identity(), &game().map->transform());
        made.SetName(name);
        return *made.GetComponent<Opponent>();
    }
    // The height is dropped so that opponents are placed at ground level and not at the height of
    // the ball's centre.
    static Vector3 BallAt() {
        auto at = ball().transform().position();
        at.y = 0.0f;
        return at;
    }
    // True when the bones are left to the physics and the opponent's own collider is off. The
    // collider on the object that carries Opponent is skipped in the loop, because it must be
    // disabled while the bones' colliders must be enabled, with a body that is not kinematic and
    // uses gravity. Inactive children are searched too.
    static bool Ragdoll(const Opponent& opponent) {
        for (const auto* bone : opponent.GetComponentsInChildren<engine::Collider>(true)) {
            if (bone->gameObject().GetComponent<Opponent>()) continue;
            const auto* body = bone->GetComponent<engine::Rigidbody>();
            if (!bone->enabled() || !body || body->isKinematic() || !body->useGravity()) return false;
        }
        return !opponent.GetComponent<engine::Collider>()->enabled();
    }
};

TEST_F(Opponents, AnOpponentWakesUpOnlyOnceTheBallIsNearerThanTwentyMetres) {
    auto& edge = Make("Edge", {0, 0, Opponent::kWakeDistance + 0.01f});
    auto& near = Make("Near", {0, 0, Opponent::kWakeDistance - 0.1f});
    Frames(3);
    EXPECT_EQ(edge.speed(), 0.0f);
    EXPECT_FALSE(Traced("opponent chase Edge"));
    EXPECT_EQ(near.speed(), near.maxSpeed);
    EXPECT_EQ(TraceCount("opponent chase Near"), 1) << "the chase is told once, however long it runs";
    // A waiting opponent turns to the ball; a running one runs at it.
    EXPECT_LT(edge.transform().forward().z, -0.99f);
    Seconds(0.5);
    // It started 0.1 m inside the wake distance, so it must have come at least 0.9 m nearer in 30
    // frames.
    EXPECT_LT((near.transform().position() - BallAt()).magnitude(), Opponent::kWakeDistance - 1.0f);
}

// Every state an opponent can get into from the chase, and what becomes of it.
TEST_F(Opponents, EachReactionLeadsToItsStateAndItsWayOut) {
    // One row of the table: the reaction to trigger, the trace line it must write at once, the
    // style points it must add, and the state expected once the waiting time is over.
    struct Case {
        const char* name;
        std::function<void(Opponent&)> act;
        const char* traced;
        int style;
        std::function<void(Opponent&)> check;  // a few seconds later
    };
    const Case cases[] = {
        {"Pushed", [](Opponent& o) { o.Pushback(10); }, "opponent pushback 10 Pushed", 5,
         [](Opponent& o) {  // back on its feet after 2.1 s, running again
             EXPECT_TRUE(o.canMove() && o.enabled());
             EXPECT_EQ(o.speed(), o.maxSpeed);
         }},
        {"Down", [](Opponent& o) { o.FallCharacter(1.0f); }, "opponent fall Down", 7,
         [](Opponent& o) {
             EXPECT_FALSE(o.enabled() || o.canMove());
             EXPECT_TRUE(Ragdoll(o));
             EXPECT_FALSE(o.anim->enabled());
         }},
        {"Stunned", [](Opponent& o) { o.RedCardStun(); }, "opponent stun Stunned", 3,
         [](Opponent& o) {  // sent 15 m sideways, to the side it stood on
             EXPECT_FALSE(o.enabled());
             EXPECT_TRUE(Ragdoll(o));
             EXPECT_GT(o.transform().localPosition().x, 14.0f);
         }},
        {"Frozen", [](Opponent& o) { o.Froze(); }, "opponent freeze Frozen", 5,
         [](Opponent& o) {
             EXPECT_FALSE(o.enabled());
             EXPECT_EQ(o.gameObject().tag(), "Untagged");
             EXPECT_EQ(o.gameObject().layer(), 0);
             EXPECT_EQ(o.GetComponent<engine::Rigidbody>()->constraints(),
                       engine::RigidbodyConstraints::None);
         }},
        {"Charmed", [](Opponent& o) { o.FallInLove(); }, "opponent charm Charmed", 5,
         [](Opponent& o) {  // nobody to charge: it stands
             EXPECT_TRUE(o.enabled() && o.inLove());
             EXPECT_EQ(o.gameObject().tag(), "Wolf");
             EXPECT_EQ(o.gameObject().layer(), 0);
             EXPECT_EQ(o.speed(), 0.0f);
         }},
    };
    for (const auto& c : cases) {
        // The 1 m offset to positive x picks the side for the red card's sideways jump, which is
        // why that case expects a large positive x.
        auto& opponent = Make(c.name, {1.0f, 0, 10});
        Frames(2);
        ASSERT_EQ(opponent.speed(), opponent.maxSpeed) << c.name;
        // The points are compared as a difference, so what the gauge held before does not matter.
        const int before = menu().pointStyle();
        c.act(opponent);
        EXPECT_TRUE(Traced(c.traced)) << c.name;
        EXPECT_EQ(menu().pointStyle() - before, c.style) << c.name;
        if (std::string(c.name) == "Pushed") {
            EXPECT_FALSE(opponent.canMove());
            Seconds(Opponent::kRecoverySeconds - 0.2);
            EXPECT_FALSE(opponent.canMove()) << "still recovering";
        }
        Seconds(2.5);
        c.check(opponent);
        // The cases share one spot, and the charmed one expects nobody to charge, so the opponent
        // must be gone before the next is made. The frame below completes the destruction.
        engine::Object::Destroy(&opponent.gameObject());
        menu().pointStyle(0);
        Frames(1);
    }
}

TEST_F(Opponents, TheStyleGaugeStopsAtAHundred) {
    auto& opponent = Make("Opponent", {0, 0, 10});
    menu().pointStyle(98);
    // A fall is worth 7 points in the table above, so 98 would become 105 without the cap.
    opponent.FallCharacter();
    EXPECT_EQ(menu().pointStyle(), 100);
    EXPECT_TRUE(Traced("style 100"));
}

TEST_F(Opponents, ARedCardOnAPushedOpponentOnlyFeedsTheGauge) {
    auto& opponent = Make("Opponent", {-1.0f, 0, 10});
    Frames(2);
    opponent.Pushback(10);
    const Vector3 at = opponent.transform().position();
    // Read after the push, so its 5 points stay out of the difference and the red card's 3 remain.
    const int before = menu().pointStyle();
    opponent.RedCardStun();
    EXPECT_EQ(menu().pointStyle() - before, 3);
    EXPECT_FALSE(Traced("opponent stun Opponent"));
    Frames(10);
    EXPECT_TRUE(opponent.enabled());
    EXPECT_FALSE(Ragdoll(opponent));
    // The limit leaves room for the slide of the push but lies far below the 15 m of a stun.
    EXPECT_LT((opponent.transform().position() - at).magnitude(), 3.0f) << "no sideways jump";
}

TEST_F(Opponents, ACharmedOpponentChargesTheOpponentNearestThePlayerAndKnocksItDown) {
    auto& charmed = Make("Charmed", {0, 0, 15});
    // The positions tell two rules apart. Nearer is about 10.4 m from the ball and Farther about
    // 18.2 m, yet from the charmed one they are about 5.8 m and 4.2 m away. Choosing by distance
    // from the charmed opponent would therefore pick Farther.
    auto& nearer = Make("Nearer", {3.0f, 0, 10});
    auto& farther = Make("Farther", {-3.0f, 0, 18});
    Frames(2);
    charmed.FallInLove();
    Frames(1);
    EXPECT_EQ(charmed.target(), &nearer.transform()) << "the one nearest the player, not the charmed one";
    EXPECT_EQ(charmed.speed(), 2.0f * charmed.maxSpeed);
    EXPECT_TRUE(charmed.anim->GetBool("HurricaneKick"));
    EXPECT_TRUE(FramesUntil([&] { return !nearer.enabled(); }, 300)) << "touching it knocks it down";
    EXPECT_TRUE(Traced("opponent fall Nearer"));
    // Gives the charmed opponent a frame to drop the fallen target and choose the next.
    Frames(1);
    EXPECT_EQ(charmed.target(), &farther.transform());
}

TEST_F(Opponents, TheEndOfTheLevelStopsTheSideAndIsToldOnce) {
    auto& charmed = Make("Charmed", {0, 0, 12});
    Make("First", {2.0f, 0, 10});
    Make("Second", {-2.0f, 0, 10});
    Frames(2);
    charmed.FallInLove();
    StartPlaying();
    ClearTrace();
    Game::Win();
    Frames(1);
    // Counts the level's own opponents along with the two made here, since both hang under the
    // map. The charmed one is left out, as it is in the number the trace reports.
    const int opponentsOfTheLevel = [] {
        int count = 0;
        for (const auto* o : game().map->GetComponentsInChildren<Opponent>()) count += !o->inLove();
        return count;
    }();
    EXPECT_EQ(TraceCount("opponent defeat " + std::to_string(opponentsOfTheLevel)), 1);
    for (const auto* o : game().map->GetComponentsInChildren<Opponent>()) {
        EXPECT_FALSE(o->canMove()) << o->gameObject().name();
        if (!o->inLove()) {
            EXPECT_GE(o->anim->GetInteger("DefeatValue"), 1) << o->gameObject().name();
        }
    }
    EXPECT_EQ(charmed.anim->GetInteger("DefeatValue"), 0) << "a charmed opponent does not despair";
}

TEST_F(Opponents, TheBlastVolumeKnocksDownOrFreezesEveryoneInsideIt) {
    auto& volume = *ball().GetComponentInChildren<ExplosionDetector>(true);
    volume.gameObject().SetActive(true);
    auto& first = Make("First", {0.5f, 0, 1.0f});
    auto& second = Make("Second", {-0.5f, 0, 1.5f});
    // Lets the physics report the overlaps; the list of opponents in range is filled by then. They
    // stand about 1.1 m and 1.6 m from the ball.
    Frames(2);
    ASSERT_EQ(volume.opponentsInRange.size(), 2u);
    volume.ExplosionIce();
    EXPECT_TRUE(Traced("opponent freeze First") && Traced("opponent freeze Second"));
    EXPECT_FALSE(first.enabled() || second.enabled());
    // Switching the volume off must empty its list, or the next blast would hit opponents from the
    // last use.
    volume.gameObject().SetActive(false);
    EXPECT_TRUE(volume.opponentsInRange.empty());
    volume.gameObject().SetActive(true);
    volume.ExplosionElectric();  // nobody inside: the blast still goes off
    EXPECT_TRUE(volume.opponentsInRange.empty());
}

}  // namespace
