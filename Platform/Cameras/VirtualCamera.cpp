/*
 * Computes the pose that CameraSystem gives the main camera while this virtual camera is live.
 * Track moves a damped point after the follow target, FramedPosition adds the offset to it, and
 * FramedRotation then aims from that position at the look-at target. Track has to run before the
 * other two in each frame for the lag to advance.
 */
#include "Cameras/VirtualCamera.h"

#include <cmath>

#include "Cameras/CameraNoise.h"
#include "Cameras/CameraSystem.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(VirtualCamera, 0)

namespace {

// How far a damped axis closes on its target in one step: a damping of d seconds leaves e^-1 of
// the gap after d seconds, whatever the frame rate.
float Closing(float damping, float deltaSeconds) {
    // With a damping of 0.5, one step of 0.5 seconds closes about 63% of the gap, and two steps of
    // 0.25 close the same. The test also keeps 0 from being a divisor.
    return damping <= 0.0f ? 1.0f : 1.0f - std::exp(-deltaSeconds / damping);
}

}  // namespace

CameraNoise* VirtualCamera::noise() const {
    return GetComponent<CameraNoise>();
}

bool VirtualCamera::isLive() const {
    return World::current().System<CameraSystem>().live() == this;
}

void VirtualCamera::Track(float deltaSeconds) {
    const auto* target = follow_.get();
    if (!target) return;
    const Vector3 goal = target->position();
    // The first step lands on the target, so the camera doesn't glide in from an old point. A
    // target changed later is approached with damping.
    if (!tracking_) {
        tracked_ = goal;
        tracking_ = true;
        return;
    }
    tracked_ = {tracked_.x + (goal.x - tracked_.x) * Closing(damping_.x, deltaSeconds),
                tracked_.y + (goal.y - tracked_.y) * Closing(damping_.y, deltaSeconds),
                tracked_.z + (goal.z - tracked_.z) * Closing(damping_.z, deltaSeconds)};
}

Vector3 VirtualCamera::FollowPoint() const {
    const auto* target = follow_.get();
    // Needs a follow target, which FramedPosition checks before calling. Without damping the
    // target is read directly.
    return tracking_ && damping_ != Vector3::zero() ? tracked_ : target->position();
}

Vector3 VirtualCamera::FramedPosition() const {
    return follow_ ? FollowPoint() + offset_ : transform().position();
}

Quaternion VirtualCamera::FramedRotation(const Vector3& from) const {
    const auto* target = lookAt_.get();
    // The direction runs from the framed position, not from this object's own, so the offset and
    // the lag are allowed for.
    return target ? Quaternion::LookRotation(target->position() + lookAtOffset_ - from)
                  : transform().rotation();
}

void VirtualCamera::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("follow", follow_);
    reflector.Field("lookAt", lookAt_);
    reflector.Field("offset", offset_);
    reflector.Field("lookAtOffset", lookAtOffset_);
    reflector.Field("damping", damping_);
}

void VirtualCamera::OnEnable() {
    // Forgets the point from the last time it was enabled.
    tracking_ = false;
    World::current().System<CameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    World::current().System<CameraSystem>().Remove(*this);
}

}  // namespace engine
