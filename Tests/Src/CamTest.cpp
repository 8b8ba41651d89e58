/*
 * Checks that a framing leaves one camera active, and how camera shakes end. Both tests call the
 * director directly and read the result from the cameras: their active flags or their noise gains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cameras/CameraNoise.h"
#include "Cameras/VirtualCamera.h"
#include "Engine/Objects/GameObject.h"
#include "Src/Scripts/Cam.h"
#include "Tests/Src/MatchTestWorld.h"

namespace {

class CameraDirector : public MatchTestWorld {
protected:
    static Cam& director() { return *OVBehaviour::CAM; }
    static std::vector<std::string> Active() {
        std::vector<std::string> active;
        auto& d = director();
        // Lists cameras that no framing below selects as well, such as cm2AB and cm1Bis, so one of
        // those left on would be noticed.
        for (auto* camera : {&d.cm1, &d.cm2, &d.cm2AB, &d.cm3, &d.cm3Bis, &d.cm4, &d.cm5, &d.cm5Bis, &d.cm6,
                             &d.cm7, &d.cm1Bis}) {
            if ((*camera)->gameObject().activeSelf()) active.push_back((*camera)->gameObject().name());
        }
        return active;
    }
    static std::vector<float> Gains() {
        auto& d = director();
        return {d.cm1->noise()->amplitudeGain(), d.cm1Bis->noise()->amplitudeGain(),
                d.cm7->noise()->amplitudeGain()};
    }
};

TEST_F(CameraDirector, EachFramingLeavesExactlyItsOwnCameraActive) {
    const std::vector<std::pair<void (Cam::*)(), std::string>> framings{
        {&Cam::CamFinalShoot, "cm2"}, {&Cam::CamFollowBall, "cm3"},  {&Cam::CamPass, "cm3Bis"},
        {&Cam::CamLostBall, "cm4"},   {&Cam::CamSkinBalls, "cm5"},   {&Cam::CamSkinPlayer, "cm5Bis"},
        {&Cam::CamWin, "cm6"},        {&Cam::CamDestroyWall, "cm7"}, {&Cam::CamInit, "cm1"}};
    EXPECT_EQ(Active(), std::vector<std::string>{"cm1"}) << "Home frames with the default camera";
    // Each framing starts from the one before it, so a camera that was not switched off shows up
    // in the next comparison. CamInit comes last and must bring back cm1.
    for (const auto& [framing, camera] : framings) {
        (director().*framing)();
        EXPECT_EQ(Active(), std::vector<std::string>{camera});
    }
    EXPECT_EQ(TraceCount("camera CamPass"), 1);
}

TEST_F(CameraDirector, ShakesDoNotStackTheFirstResetStillsThemAll) {
    director().CamShake(0.2f, 5.0f);
    EXPECT_EQ(Gains(), (std::vector<float>{5.0f, 5.0f, 5.0f}));
    Frames(6);  // 0.1 s
    director().CamShake(0.2f, 5.0f);
    // 6 + 7 = 13 frames, about 0.217 s. The second shake, begun at 0.1 s, would last until 0.3 s
    // by itself, yet the first one's reset has already set the gains to 0.
    Frames(7);  // just past 0.2 s after the first
    EXPECT_EQ(Gains(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

}  // namespace
