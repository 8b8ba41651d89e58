// The real camera shows the live virtual camera: the one activated last, framed from its follow
// target with the offset, looking at its look-at target, shaken by its noise stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Cameras/Camera.h"
#include "Cameras/CameraNoise.h"
#include "Cameras/VirtualCamera.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A sixtieth of a second, so frame counts below turn into time: the blend time of 0.5 s takes 30
// frames, and 180 frames make 3 s.
constexpr double kFrame = 1.0 / 60;

// Gives each test a fresh world with one camera tagged as main, a player at the origin and a ball
// 10 units ahead of it on z. Tests add virtual cameras, run frames and read the result from the
// real camera's transform through view().
class CameraTest : public ::testing::Test {
protected:
    // The world is built in the initialiser list, ahead of the body, because the scene and the
    // objects created here need it. The ball's z of 10 is part of the expected positions further
    // down.
    CameraTest() : world_(Settings()) {
        world_.LoadEmptyScene("Test");
        auto& object = GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        camera_ = &object.AddComponent<Camera>();
        player_ = &GameObject::Create("Player").transform();
        ball_ = &GameObject::Create("Ball").transform();
        ball_->SetPosition({0, 0, 10});
    }
    ~CameraTest() override { fs::remove_all(dataDir_); }
    // Static, because it runs while world_ is still being initialised and may use no other member
    // of the fixture.
    static WorldSettings Settings() {
        WorldSettings settings;
        settings.dataDir = dataDir_;
        return settings;
    }

    // Builds a virtual camera with its noise stage. Creating one also activates it, so it takes
    // over as the live camera from those made earlier. A null follow or look-at target is allowed.
    // The noise gain is left as it comes, and the view stays exactly on the framing until a test
    // raises it.
    VirtualCamera& Virtual(const char* name, Transform* follow, Transform* lookAt, Vector3 offset) {
        auto& camera = GameObject::Create(name).AddComponent<VirtualCamera>();
        camera.SetFollow(follow);
        camera.SetLookAt(lookAt);
        camera.SetOffset(offset);
        camera.gameObject().AddComponent<CameraNoise>();
        return camera;
    }
    Transform& view() { return camera_->transform(); }

    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    inline static const fs::path dataDir_ =
        fs::temp_directory_path() / ("striker-cameras-" + std::to_string(getpid()));
    World world_;
    Ref<Camera> camera_;
    Ref<Transform> player_;
    Ref<Transform> ball_;
};

// An enabled camera without the tag doesn't count: with the tagged one disabled, main() gives null
// although the minimap camera is still on. Tagging that one is enough to make it main.
TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMain) {
    auto& other = GameObject::Create("Minimap").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera_.get());
    camera_->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &other);
}

TEST_F(CameraTest, LiveCameraSwitchesWithActivation) {
    auto& follow = Virtual("cm1", player_.get(), ball_.get(), {0, 5, -8});
    auto& showroom = Virtual("cm5", ball_.get(), nullptr, {0, 1, -3});
    // Both are switched off before one is switched on, so the one activated next is the only
    // candidate.
    auto everyCameraOff = [&] {
        follow.gameObject().SetActive(false);
        showroom.gameObject().SetActive(false);
    };
    EXPECT_TRUE(showroom.isLive());  // the last one enabled

    everyCameraOff();
    follow.gameObject().SetActive(true);
    world_.Frame(kFrame);
    EXPECT_TRUE(follow.isLive());
    EXPECT_EQ(view().position(), Vector3(0, 5, -8));
    // The direction is the ball less the camera: (0, 0, 10) - (0, 5, -8) = (0, -5, 18).
    EXPECT_EQ(view().rotation(), Quaternion::LookRotation(Vector3(0, -5, 18)));

    everyCameraOff();
    showroom.gameObject().SetActive(true);
    world_.Frame(kFrame);
    EXPECT_TRUE(showroom.isLive());
    // The ball at (0, 0, 10) plus the offset (0, 1, -3).
    EXPECT_EQ(view().position(), Vector3(0, 1, 7));
    EXPECT_EQ(view().rotation(), showroom.transform().rotation());  // nothing to look at

    showroom.gameObject().SetActive(false);  // no live camera: the view stays
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), Vector3(0, 1, 7));
}

// The player moves before each frame and the view must match in that same frame, so without
// damping there is no lag. In the third round the player is at (3, 0, 6) and the camera at (3, 5,
// -2).
TEST_F(CameraTest, CameraFollowsItsTargetWithTheOffset) {
    Virtual("cm1", player_.get(), ball_.get(), {0, 5, -8});
    for (int i = 1; i <= 5; ++i) {
        player_->SetPosition({1.0f * i, 0, 2.0f * i});
        world_.Frame(kFrame);
        EXPECT_EQ(view().position(), player_->position() + Vector3(0, 5, -8)) << "frame " << i;
        EXPECT_EQ(view().forward(), (ball_->position() - view().position()).normalized()) << "frame " << i;
    }
}

TEST_F(CameraTest, NoiseShakesByItsGainAndStopsAtZero) {
    auto& follow = Virtual("cm1", player_.get(), nullptr, {0, 5, -8});
    const Vector3 framed(0, 5, -8);
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), framed);

    follow.noise()->SetAmplitudeGain(5);
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        world_.Frame(kFrame);
        const float away = Vector3::Distance(view().position(), framed);
        // The bound comes to 0.375 for a gain of 5.
        EXPECT_LE(away, 5 * 0.05f * 1.5f);
        furthest = std::max(furthest, away);
    }
    // Without this lower limit a camera that never shook would pass the loop above.
    EXPECT_GT(furthest, 0.1f);

    // A shake on a camera that isn't live moves nothing.
    auto& pass = Virtual("cm3Bis", ball_.get(), nullptr, {0, 2, -4});
    // The new camera is live and has no gain, while the earlier one keeps its gain of 5. An exact
    // match with (0, 2, 6) shows that none of that shake leaks into the view.
    pass.noise()->SetAmplitudeGain(0);
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), Vector3(0, 2, 6));

    // Switching this one off makes the first camera live again, and with its gain now zero the
    // view returns exactly to the framing.
    pass.gameObject().SetActive(false);
    follow.noise()->SetAmplitudeGain(0);
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), framed);
}

// At 60 frames a second the blend of 0.5 s lasts 30 frames, and the loops below add up to that: 1
// + 13 frames to about the middle, then 16 more to the end.
TEST_F(CameraTest, ANewFramingBlendsInOverTheBlendTimeAndTheFirstOneCuts) {
    camera_->SetBlendTime(0.5f);
    auto& follow = Virtual("cm1", player_.get(), nullptr, {0, 5, -8});
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), Vector3(0, 5, -8)) << "the first framing is a cut";

    Virtual("cm3", ball_.get(), ball_.get(), {0, 2, -4});
    const Vector3 from(0, 5, -8);
    const Vector3 to(0, 2, 6);
    world_.Frame(kFrame);
    EXPECT_NE(view().position(), to);
    // Fourteen frames have now run, 14/30 or about 0.47 of the blend, which is why the check for
    // the middle allows 0.1 either way.
    for (int frame = 1; frame < 14; ++frame) world_.Frame(kFrame);
    const Vector3 halfway = view().position();
    EXPECT_NEAR(Vector3::Distance(halfway, from) / Vector3::Distance(from, to), 0.5f, 0.1f)
        << "about halfway";
    for (int frame = 0; frame < 16; ++frame) world_.Frame(kFrame);
    EXPECT_EQ(view().position(), to) << "the blend ends on the framing";
    EXPECT_EQ(view().forward(), (ball_->position() - to).normalized());

    // Back to the first framing: from where the camera is, not from where it started.
    follow.gameObject().SetActive(false);
    // Off and on again makes this camera the last one activated, which starts a new blend.
    follow.gameObject().SetActive(true);
    world_.Frame(kFrame);
    // The two framings lie about 14.3 apart. Starting over from the old place would fail by far,
    // and even a steady blend would move 14.3 / 30, about 0.48, in one frame, so the limit also
    // demands a gentle start.
    EXPECT_LT(Vector3::Distance(view().position(), to), 0.1f);
}

TEST_F(CameraTest, DampingLetsTheCameraLagBehindAJumpAndCatchUp) {
    auto& follow = Virtual("cm1", player_.get(), player_.get(), {0, 3, -6});
    // Only y is damped, so x and y can be compared after the same jump.
    follow.SetDamping({0, 0.5f, 0});
    // The camera aims at the player's position plus this offset, (0, 0, 10) while the player is at
    // the origin.
    follow.SetLookAtOffset({0, 0, 10});
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), Vector3(0, 3, -6));
    EXPECT_EQ(view().forward(), (Vector3(0, 0, 10) - Vector3(0, 3, -6)).normalized())
        << "looks past the target";

    // The jump asks for a camera height of 2 + 3 = 5, up from 3. After one frame less than 0.2 of
    // that rise of 2 may have happened.
    player_->SetPosition({1, 2, 0});
    world_.Frame(kFrame);
    EXPECT_FLOAT_EQ(view().position().x, 1) << "an undamped axis follows at once";
    EXPECT_LT(view().position().y, 3.2f) << "the jump shows: the camera rises later";
    // Three seconds is six times the damping value, enough for the height to settle within 0.01 of
    // 5.
    for (int frame = 0; frame < 180; ++frame) world_.Frame(kFrame);
    EXPECT_NEAR(view().position().y, 5, 0.01f);
}

}  // namespace
}  // namespace engine
