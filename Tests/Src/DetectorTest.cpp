/*
 * Checks what the detector ahead of the player does with bodies entering and leaving its trigger
 * box: it files them in lists by tag, raises flags for a near ally or a shooting zone, and sets
 * the middle button to match. The tests call the trigger hooks themselves on bodies they create,
 * so the order of events is fixed. The box's size, the sorting by distance and the reset on a
 * state change are checked as well.
 */
#include <gtest/gtest.h>

#include "MatchTestWorld.h"
#include "Physics/BoxCollider.h"
#include "Src/Scripts/Map/Map.h"
#include "UI/Image.h"

namespace {

using engine::Vector3;

class DetectorMatch : public MatchTestWorld {
protected:
    // Only the bodies a test makes stand in the box: the level's own props go.
    void SetUp() override {
        StartPlaying();
        // The map goes first and the lists are cleared after a frame, so entries left by its props
        // do not count in a test.
        engine::Object::DestroyImmediate(&game().map->gameObject());
        Frames(1);
        for (auto* list :
             {&detector().opponentsInRange, &detector().alliesInRange, &detector().obstaclesInRange})
            list->clear();
        detector().NearAlly(false);
        detector().NearBut(false);
    }
    // Makes a tagged body straight ahead of the player, by default 10 m away, and returns the
    // collider that the trigger hooks expect.
    engine::Collider& Thing(const std::string& tag, float ahead = 10) {
        return *Body(tag, player().transform().position() + Vector3{0, 0, ahead})
                    .GetComponent<engine::Collider>();
    }
    static void Enter(engine::Collider& other) { detector().OnTriggerEnter(other); }
    static void Leave(engine::Collider& other) { detector().OnTriggerExit(other); }
    static bool MiddleShown() { return menu().bButtonSuperShot->gameObject().activeSelf(); }
    static bool MiddleIsShot() { return menu().bImage3->sprite() == menu().SuperShot; }
};

TEST_F(DetectorMatch, TheBoxLooksFortyMetresAhead) {
    const auto& box = *detector()._boxCollider;
    // Centred at 21 m with a depth of 40 m, the box reaches from 1 m to 41 m ahead, so it starts
    // just in front of the player.
    EXPECT_EQ(box.center(), Vector3(0, 3, 21));
    EXPECT_EQ(box.size(), Vector3(50, 30, 40));
    EXPECT_TRUE(box.isTrigger());
}

TEST_F(DetectorMatch, AlliesShowThePassButtonWhileAnyIsInRange) {
    auto& first = Thing("Ally");
    auto& second = Thing("Ally", 20);
    Enter(first);
    EXPECT_TRUE(detector().nearAlly && MiddleShown());
    Enter(second);
    // The first ally leaves while the second is still inside, so the flag must follow the list and
    // not simply the latest event.
    Leave(first);
    EXPECT_TRUE(detector().nearAlly && MiddleShown());
    EXPECT_EQ(detector().alliesInRange.size(), 1u);
    Leave(second);
    EXPECT_FALSE(detector().nearAlly || MiddleShown());
}

TEST_F(DetectorMatch, AShootingZoneTurnsTheMiddleButtonIntoTheFinalShot) {
    auto& ally = Thing("Ally");
    auto& zone = Thing("CanShoot", 30);
    Enter(ally);
    Enter(zone);
    // With an ally and a zone both in range, the zone decides the button. Once the zone is left,
    // the ally still in range brings the pass button back.
    EXPECT_TRUE(detector().nearBut && MiddleShown() && MiddleIsShot());
    Leave(zone);
    EXPECT_TRUE(MiddleShown());
    EXPECT_FALSE(detector().nearBut || MiddleIsShot());
}

TEST_F(DetectorMatch, ListsCountEachColliderAndIgnoreOtherTags) {
    auto& opponent = Thing("Opponent");
    auto& obstacle = Thing("Obstacle");
    auto& wall = Thing("Wall");
    Enter(opponent);
    Enter(opponent);  // a second collider of the same body
    Enter(obstacle);
    Enter(wall);
    EXPECT_EQ(detector().opponentsInRange.size(), 2u);
    EXPECT_EQ(detector().obstaclesInRange.size(), 1u);
    // One exit removes one entry, so a body with two colliders stays listed until both have left.
    Leave(opponent);
    EXPECT_EQ(detector().opponentsInRange.size(), 1u);
    EXPECT_FALSE(detector().nearAlly || detector().nearBut);
}

TEST_F(DetectorMatch, OrderListPutsTheNearestFirstAndDropsTheDestroyed) {
    auto& far = Thing("Opponent", 10);
    auto& near = Thing("Opponent", 5);
    // Stands as far away as near and comes after it in the input: equal distances must keep their
    // input order.
    auto& tie = Thing("Opponent", 5);
    const Detector::Transforms input{&far.transform(), &near.transform(), &tie.transform()};
    const auto ordered = detector().OrderList(input);
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].get(), &near.transform());
    EXPECT_EQ(ordered[1].get(), &tie.transform());
    EXPECT_EQ(ordered[2].get(), &far.transform());
    EXPECT_EQ(input[0].get(), &far.transform());

    // Built while the body still exists; once it is destroyed, its reference is dropped from the
    // result.
    const Detector::Transforms gone{&far.transform()};
    engine::Object::DestroyImmediate(&far.gameObject());
    EXPECT_TRUE(detector().OrderList(gone).empty());
}

TEST_F(DetectorMatch, AStateChangeEmptiesTheListsAndClearsTheFlags) {
    Enter(Thing("Opponent"));
    Enter(Thing("Ally"));
    Enter(Thing("CanShoot"));
    Game::Win();
    EXPECT_TRUE(detector().opponentsInRange.empty() && detector().alliesInRange.empty());
    EXPECT_FALSE(detector().nearAlly || detector().nearBut);
}

TEST_F(DetectorMatch, AGiantPlayerHalvesTheBoxScaleSoItCoversTheSameGround) {
    player().IsGiant(true);
    // The detector's scale halves at once, while the player takes time to grow. At full size 2 ×
    // 0.5 gives 1, the original reach.
    EXPECT_EQ(detector().transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    Seconds(2.5);
    EXPECT_NEAR(player().transform().localScale().x, 2.0f, 1e-3);
    player().IsGiant(false);
    EXPECT_EQ(detector().transform().localScale(), Vector3::one());
}

}  // namespace
