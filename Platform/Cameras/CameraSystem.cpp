/*
 * Once a frame, after the late updates, the live virtual camera's pose is computed, blended if a
 * change of camera is under way, shaken, and written to the main camera. Enabled cameras register
 * themselves through Add and Remove, and their order decides which one is chosen.
 */
#include "Cameras/CameraSystem.h"

#include "Cameras/Camera.h"
#include "Cameras/CameraNoise.h"
#include "Cameras/VirtualCamera.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"

namespace engine {

void CameraSystem::Add(Camera& camera) {
    cameras_.Add(camera);
}
void CameraSystem::Remove(const Camera& camera) {
    cameras_.Remove(camera);
}
void CameraSystem::Add(VirtualCamera& camera) {
    virtualCameras_.Add(camera);
}
void CameraSystem::Remove(const VirtualCamera& camera) {
    virtualCameras_.Remove(camera);
}

Camera* CameraSystem::mainCamera() const {
    for (const auto& camera : cameras_.slots()) {
        if (auto* live = camera.get(); live && live->CompareTag("MainCamera")) return live;
    }
    return nullptr;
}

Camera* CameraSystem::screenCamera() const {
    if (auto* main = mainCamera()) return main;
    for (const auto& camera : cameras_.slots()) {
        if (auto* enabled = camera.get()) return enabled;
    }
    return nullptr;
}

VirtualCamera* CameraSystem::live() const {
    const auto& cameras = virtualCameras_.slots();
    // Searched from the back, as the last one enabled wins: with A, B and C enabled in turn,
    // disabling C makes B live again.
    for (auto at = cameras.rbegin(); at != cameras.rend(); ++at) {
        if (auto* camera = at->get()) return camera;
    }
    return nullptr;
}

void CameraSystem::AfterLateUpdate() {
    auto* camera = mainCamera();
    auto* framing = live();
    if (!camera || !framing) return;
    // Track comes first because FramedPosition reads the point it moves. It runs on game time,
    // while the blend runs on real time.
    framing->Track(Time::deltaTime());
    Vector3 position = framing->FramedPosition();
    Quaternion rotation = framing->FramedRotation(position);
    Blended(*camera, *framing, position, rotation);
    const auto* noise = framing->noise();
    // The offset is in the camera's own axes, so the rotation turns it into world axes. It is
    // added after the blend, so it isn't scaled by the blend's progress.
    const Vector3 shake = noise ? rotation * noise->Offset(Time::time()) : Vector3::zero();
    camera->transform().SetPositionAndRotation(position + shake, rotation);
}

}  // namespace engine

namespace engine {

void CameraSystem::Blended(const Camera& camera, VirtualCamera& framing, Vector3& position,
                           Quaternion& rotation) {
    if (blend_.to.get() != &framing) {
        // The first framing is a cut; later ones start from the pose the screen shows.
        const bool first = !blend_.to;
        blend_ = {&framing, camera.transform().position(), camera.transform().rotation(), 0.0f,
                  first ? 0.0f : camera.blendTime()};
    }
    // The framing is left as it is, so the camera follows it exactly.
    if (blend_.duration <= 0.0f) return;
    blend_.elapsed += Time::unscaledDeltaTime();
    const float t = Mathf::SmoothStep(0.0f, 1.0f, blend_.elapsed / blend_.duration);
    // The end of the blend is this frame's framing, so a moving target is still met on time.
    position = Vector3::Lerp(blend_.fromPosition, position, t);
    rotation = Quaternion::Slerp(blend_.fromRotation, rotation, t);
    // Ends the blend but keeps its target, so the same framing doesn't start another one.
    if (blend_.elapsed >= blend_.duration) blend_.duration = 0.0f;
}

}  // namespace engine
