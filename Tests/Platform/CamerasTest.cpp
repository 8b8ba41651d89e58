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

constexpr double kFrame = 1.0 / 60;

class CameraTest : public ::testing::Test {
protected:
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
    static WorldSettings Settings() {
        WorldSettings settings;
        settings.dataDir = dataDir_;
        return settings;
    }

    VirtualCamera& Virtual(const char* name, Transform* follow, Transform* lookAt, Vector3 offset) {
        auto& camera = GameObject::Create(name).AddComponent<VirtualCamera>();
        camera.SetFollow(follow);
        camera.SetLookAt(lookAt);
        camera.SetOffset(offset);
        camera.gameObject().AddComponent<CameraNoise>();
        return camera;
    }
    Transform& view() { return camera_->transform(); }

    inline static const fs::path dataDir_ =
        fs::temp_directory_path() / ("striker-cameras-" + std::to_string(getpid()));
    World world_;
    Ref<Camera> camera_;
    Ref<Transform> player_;
    Ref<Transform> ball_;
};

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
    EXPECT_EQ(view().rotation(), Quaternion::LookRotation(Vector3(0, -5, 18)));

    everyCameraOff();
    showroom.gameObject().SetActive(true);
    world_.Frame(kFrame);
    EXPECT_TRUE(showroom.isLive());
    EXPECT_EQ(view().position(), Vector3(0, 1, 7));
    EXPECT_EQ(view().rotation(), showroom.transform().rotation());  // nothing to look at

    showroom.gameObject().SetActive(false);  // no live camera: the view stays
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), Vector3(0, 1, 7));
}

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
        EXPECT_LE(away, 5 * 0.05f * 1.5f);
        furthest = std::max(furthest, away);
    }
    EXPECT_GT(furthest, 0.1f);

    // A shake on a camera that isn't live moves nothing.
    auto& pass = Virtual("cm3Bis", ball_.get(), nullptr, {0, 2, -4});
    pass.noise()->SetAmplitudeGain(0);
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), Vector3(0, 2, 6));

    pass.gameObject().SetActive(false);
    follow.noise()->SetAmplitudeGain(0);
    world_.Frame(kFrame);
    EXPECT_EQ(view().position(), framed);
}

}  // namespace
}  // namespace engine
