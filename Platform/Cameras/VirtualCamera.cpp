#include "Cameras/VirtualCamera.h"

#include "Cameras/CameraNoise.h"
#include "Cameras/CameraSystem.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(VirtualCamera, 0)

CameraNoise* VirtualCamera::noise() const {
    return GetComponent<CameraNoise>();
}

bool VirtualCamera::isLive() const {
    return World::current().System<CameraSystem>().live() == this;
}

Vector3 VirtualCamera::FramedPosition() const {
    const auto* target = follow_.get();
    return target ? target->position() + offset_ : transform().position();
}

Quaternion VirtualCamera::FramedRotation(const Vector3& from) const {
    const auto* target = lookAt_.get();
    return target ? Quaternion::LookRotation(target->position() - from) : transform().rotation();
}

void VirtualCamera::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("follow", follow_);
    reflector.Field("lookAt", lookAt_);
    reflector.Field("offset", offset_);
}

void VirtualCamera::OnEnable() {
    World::current().System<CameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    World::current().System<CameraSystem>().Remove(*this);
}

}  // namespace engine
