#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Physics/Collision.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Map/Map.h"
#include "Tests/Src/MatchTestWorld.h"

namespace {

using engine::Vector3;

// Notes how far ahead of the player the object it sits on stood when the ball first touched it.
class BallTouchLog : public engine::Script {
public:
    std::optional<float> touchedAhead;
    void OnCollisionEnter(const engine::Collision& collision) override {
        const Player& player = *OVBehaviour::PLAYER;
        if (touchedAhead || collision.collider.get() != player.ball->col()) return;
        touchedAhead = transform().position().z - player.transform().position().z;
    }
};

// The ball's kicks as a player meets them in the real scene: the impulses of the dribble, the
// kicks and the jump are sized for the ball's weight, so what they do is measured here in play.
class BallInPlay : public MatchTestWorld {
protected:
    void SetUp() override {
        StartPlaying();
        Seconds(0.5);  // the ball has settled in front of the running player
    }
    static float Ahead(const Vector3& at) { return at.z - player().transform().position().z; }
    // Frames for `seconds`, keeping the ball's highest point above the floor.
    float HighestBall(double seconds) {
        float highest = ball().transform().position().y;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            highest = std::max(highest, ball().transform().position().y);
        }
        return highest;
    }
};

TEST_F(BallInPlay, TheDribbledBallStaysNearAPlayerWhoRunsWithoutInput) {
    // The ball's own keeping-up is measured: the level's props (opponents who would take it,
    // allies and obstacles it would bounce off) stay away.
    game().map->transform().Find("Props")->gameObject().SetActive(false);
    constexpr int kFrames = 45 * 60;
    float largestLead = 0.0f;
    int nearFrames = 0;
    for (int frame = 0; frame < kFrames && game().state() == Game::States::Playing; ++frame) {
        Frames(1);
        const Vector3 offset = ball().transform().position() - player().transform().position();
        largestLead = std::max(largestLead, offset.z);
        nearFrames += offset.sqrMagnitude() < 25.0f;
    }
    const float nearShare = static_cast<float>(nearFrames) / kFrames;
    RecordProperty("largest_lead_m", std::to_string(largestLead));
    RecordProperty("near_share", std::to_string(nearShare));
    EXPECT_LT(largestLead, 8.0f);
    EXPECT_GT(nearShare, 0.8f);
}

// An opponent standing in the player's lane this many metres ahead when Shoot is pressed.
class AimedShot : public BallInPlay, public ::testing::WithParamInterface<float> {};

INSTANTIATE_TEST_SUITE_P(Distances, AimedShot,
                         ::testing::Values(5.0f, 8.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f),
                         [](const ::testing::TestParamInfo<float>& distance) {
                             return std::to_string(static_cast<int>(distance.param)) + "m";
                         });

TEST_P(AimedShot, ReachesTheOpponentItAimsAt) {
    auto* original = engine::Resources::Load<engine::GameObject>("Prefabs/Opponent");
    ASSERT_NE(original, nullptr);
    // The player runs on while the detector sees the opponent: place it that much further.
    constexpr int kSeeingFrames = 3;
    const float seeing = player().maxSpeed * static_cast<float>(kSeeingFrames * kFrame);
    const Vector3 at = player().transform().position() + Vector3{0.0f, 0.0f, GetParam() + seeing};
    auto& opponent = engine::Object::Instantiate(*original, at, engine::Quaternion::identity());
    auto& log = opponent.AddComponent<BallTouchLog>();
    Frames(kSeeingFrames);
    ASSERT_NEAR(Ahead(opponent.transform().position()), GetParam(), 0.2f);

    player().ActivateAbility(AbilityState::Shoot);
    ASSERT_EQ(player().Opponent.get(), &opponent.transform());
    ASSERT_TRUE(FramesUntil([&] { return log.touchedAhead.has_value(); }, 180))
        << "a shot from " << GetParam() << " m";
    EXPECT_GT(*log.touchedAhead, 1.0f) << "the shot, not the dribble, reached it";
}

TEST_F(BallInPlay, ALobPeaksWhereThePlayerCanFollowIt) {
    player().ActivateAbility(AbilityState::Lob);
    const float apex = HighestBall(3.0);
    RecordProperty("lob_apex_m", std::to_string(apex));
    EXPECT_GT(apex, 5.0f);
    EXPECT_LT(apex, 10.0f);
}

TEST_F(BallInPlay, AJumpLiftsTheDribbledBallAsHighAsThePlayer) {
    Seconds(2.0);  // the ball rolls ahead in the dribble
    const float ground = player().transform().position().y;
    float playerApex = ground;
    float ballApex = ball().transform().position().y;
    player().ActivateAbility(AbilityState::Jump);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        playerApex = std::max(playerApex, player().transform().position().y);
        ballApex = std::max(ballApex, ball().transform().position().y);
    }
    RecordProperty("jump_player_rise_m", std::to_string(playerApex - ground));
    RecordProperty("jump_ball_apex_m", std::to_string(ballApex));
    EXPECT_NEAR(playerApex - ground, 2.5f, 0.3f) << "7 m/s up";
    EXPECT_NEAR(ballApex, playerApex, 0.5f);
}

}  // namespace
