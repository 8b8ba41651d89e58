#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"

namespace engine {

class CameraNoise;

// A framing for the real camera. The most recently enabled virtual camera is the live one: the
// real camera sits at its follow target plus the offset (world axes) and looks at its look-at
// target plus the look-at offset (world axes, so that a camera behind a runner can look down the
// pitch ahead of him). Without a follow target the virtual camera's own position is used, without a
// look-at target its own rotation. Damping (seconds per world axis, 0: none) lets the camera lag
// behind its follow target, so that a jump or a sidestep shows on screen.
class VirtualCamera final : public Behaviour {
public:
    Transform* follow() const { return follow_.get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* lookAt() const { return lookAt_.get(); }
    void SetLookAt(Transform* target) { lookAt_ = target; }
    const Vector3& offset() const { return offset_; }
    void SetOffset(const Vector3& offset) { offset_ = offset; }
    const Vector3& lookAtOffset() const { return lookAtOffset_; }
    void SetLookAtOffset(const Vector3& offset) { lookAtOffset_ = offset; }
    const Vector3& damping() const { return damping_; }
    void SetDamping(const Vector3& seconds) { damping_ = seconds; }

    // The shake stage on this object, or none.
    CameraNoise* noise() const;
    // Whether the real camera shows this one now.
    bool isLive() const;

    // Moves the damped follow point towards the follow target by `deltaSeconds` of game time.
    void Track(float deltaSeconds);

    // Where the real camera goes for this framing, before the shake.
    Vector3 FramedPosition() const;
    Quaternion FramedRotation(const Vector3& from) const;

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The follow target's position as the damping lets the camera see it.
    Vector3 FollowPoint() const;

    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Vector3 offset_ = Vector3::zero();
    Vector3 lookAtOffset_ = Vector3::zero();
    Vector3 damping_ = Vector3::zero();
    Vector3 tracked_ = Vector3::zero();
    bool tracking_ = false;  // tracked_ holds a point; it starts on the target when the camera goes live
};

}  // namespace engine
