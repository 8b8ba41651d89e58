/*
 * Enters the camera in the current world's CameraSystem only while it is enabled, so main() never
 * finds a disabled one; the system does the placing and reads blendTime from here.
 */
#include "Cameras/Camera.h"

#include "Cameras/CameraSystem.h"
#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(Camera, 0)

Camera* Camera::main() {
    return World::current().System<CameraSystem>().mainCamera();
}

void Camera::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("blendTime", blendTime_);
}

void Camera::OnEnable() {
    World::current().System<CameraSystem>().Add(*this);
}

void Camera::OnDisable() {
    World::current().System<CameraSystem>().Remove(*this);
}

}  // namespace engine
