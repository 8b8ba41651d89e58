#pragma once

#include <array>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Camera;
class CameraNoise;
class VirtualCamera;
}  // namespace engine

// The camera director: keeps exactly one of the scene's eleven virtual cameras live, so the real
// camera frames whatever the match needs now, and shakes the cameras that can be live while
// something breaks or explodes.
class Cam : public OVBehaviour {
public:
    engine::Ref<engine::Camera> ovCamera;
    engine::Ref<engine::VirtualCamera> cm1;
    engine::Ref<engine::VirtualCamera> cm2;
    engine::Ref<engine::VirtualCamera> cm2AB;
    engine::Ref<engine::VirtualCamera> cm3;
    engine::Ref<engine::VirtualCamera> cm3Bis;
    engine::Ref<engine::VirtualCamera> cm4;
    engine::Ref<engine::VirtualCamera> cm5;
    engine::Ref<engine::VirtualCamera> cm5Bis;
    engine::Ref<engine::VirtualCamera> cm6;
    engine::Ref<engine::VirtualCamera> cm7;
    engine::Ref<engine::VirtualCamera> cm1Bis;

    // The default follow camera, the giant player's one when the player is giant.
    void CamInit();
    void CamFinalShoot();
    void CamFollowBall();
    void CamPass();
    void CamLostBall();
    void CamSkinBalls();
    void CamSkinPlayer();
    void CamWin();
    void CamDestroyWall();
    // Shakes the default cameras and the wall-breaking camera for `duration` seconds of game time.
    // Shakes do not stack: the first pending reset stills them all.
    void CamShake(float duration, float amplitude);

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::array<engine::Ref<engine::VirtualCamera>*, 11> All();
    void CamInitAll();
    // Switches every camera off, then `camera` on; `name` is what the trace shows.
    void Show(engine::Ref<engine::VirtualCamera>& camera, const char* name);
    void SetShake(float amplitude);

    engine::Ref<engine::CameraNoise> _cMInitShake;
    engine::Ref<engine::CameraNoise> _cMInitBisShake;
    engine::Ref<engine::CameraNoise> _cMDestroWallShake;
};
