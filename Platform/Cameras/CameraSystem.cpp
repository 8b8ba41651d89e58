#include "Cameras/CameraSystem.h"

#include "Cameras/Camera.h"
#include "Cameras/CameraNoise.h"
#include "Cameras/VirtualCamera.h"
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
    for (auto at = cameras.rbegin(); at != cameras.rend(); ++at) {
        if (auto* camera = at->get()) return camera;
    }
    return nullptr;
}

void CameraSystem::AfterLateUpdate() {
    auto* camera = mainCamera();
    const auto* framing = live();
    if (!camera || !framing) return;
    const Vector3 position = framing->FramedPosition();
    const Quaternion rotation = framing->FramedRotation(position);
    const auto* noise = framing->noise();
    const Vector3 shake = noise ? rotation * noise->Offset(Time::time()) : Vector3::zero();
    camera->transform().SetPositionAndRotation(position + shake, rotation);
}

}  // namespace engine
