/*
 * Cuts between views by keeping one virtual camera's game object active at a time. The named Cam
 * methods go through Show, which first switches off the whole list from All and then activates the
 * requested camera. Shaking works apart from this, through noise stages that Start looks up once,
 * so it needs no knowledge of which view is live.
 */
#include "Src/Scripts/Cam.h"

#include <string>

#include "Cameras/Camera.h"
#include "Cameras/CameraNoise.h"
#include "Cameras/VirtualCamera.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Cam, 0)

void Cam::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("ovCamera", ovCamera);
    r.Field("cm1", cm1);
    r.Field("cm2", cm2);
    r.Field("cm2AB", cm2AB);
    r.Field("cm3", cm3);
    r.Field("cm3Bis", cm3Bis);
    r.Field("cm4", cm4);
    r.Field("cm5", cm5);
    r.Field("cm5Bis", cm5Bis);
    r.Field("cm6", cm6);
    r.Field("cm7", cm7);
    r.Field("cm1Bis", cm1Bis);
}

std::array<engine::Ref<engine::VirtualCamera>*, 11> Cam::All() {
    // A camera left out of this list would stay active beside the next one shown. Pointers to the
    // fields let CamInitAll read whatever is assigned at that moment.
    return {&cm1, &cm2, &cm2AB, &cm3, &cm3Bis, &cm4, &cm5, &cm5Bis, &cm6, &cm7, &cm1Bis};
}

void Cam::Start() {
    const auto noiseOf = [this](const engine::Ref<engine::VirtualCamera>& camera, const char* name) {
        // A missing camera or noise stage is logged and kept as null, which SetShake skips.
        engine::CameraNoise* noise = camera ? camera->noise() : nullptr;
        if (!noise) engine::Debug::LogError(std::string("Cam: no noise stage on ") + name, this);
        return engine::Ref<engine::CameraNoise>(noise);
    };
    _cMInitShake = noiseOf(cm1, "cm1");
    _cMInitBisShake = noiseOf(cm1Bis, "cm1Bis");
    _cMDestroWallShake = noiseOf(cm7, "cm7");
}

void Cam::CamInitAll() {
    for (auto* camera : All()) {
        if (*camera) (*camera)->gameObject().SetActive(false);
    }
}

void Cam::Show(engine::Ref<engine::VirtualCamera>& camera, const char* name) {
    // Runs before the null check, so asking for an unset camera leaves none of the listed ones
    // active.
    CamInitAll();
    if (!camera) {
        engine::Debug::LogError(std::string("Cam: no virtual camera ") + name + " set", this);
        return;
    }
    camera->gameObject().SetActive(true);
    engine::Trace::Line("camera", name);
}

void Cam::CamInit() {
    if (player() && player()->IsGiant()) {
        Show(cm1Bis, "CamInit cm1Bis");
    } else {
        Show(cm1, "CamInit cm1");
    }
}

void Cam::CamFinalShoot() {
    Show(cm2, "CamFinalShoot");
    if (cm2AB) cm2AB->gameObject().SetActive(false);
}

void Cam::CamFollowBall() {
    Show(cm3, "CamFollowBall");
}
void Cam::CamPass() {
    Show(cm3Bis, "CamPass");
}
void Cam::CamLostBall() {
    Show(cm4, "CamLostBall");
}
void Cam::CamSkinBalls() {
    Show(cm5, "CamSkinBalls");
}
void Cam::CamSkinPlayer() {
    Show(cm5Bis, "CamSkinPlayer");
}
void Cam::CamWin() {
    Show(cm6, "CamWin");
}
void Cam::CamDestroyWall() {
    Show(cm7, "CamDestroyWall");
}

void Cam::SetShake(float amplitude) {
    // The gain goes to all three stages, so a shake stays visible across a cut between these
    // cameras.
    for (auto* noise : {&_cMInitShake, &_cMInitBisShake, &_cMDestroWallShake}) {
        if (*noise) (*noise)->SetAmplitudeGain(amplitude);
    }
}

void Cam::CamShake(float duration, float amplitude) {
    SetShake(amplitude);
    InvokeCallback(duration, [this] { SetShake(0.0f); });
}
