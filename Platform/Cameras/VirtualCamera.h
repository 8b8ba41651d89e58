#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"

namespace engine {

class CameraNoise;

// A framing for the real camera. The most recently enabled virtual camera is the live one: the
// real camera sits at its follow target plus the offset (world axes) and looks at its look-at
// target. Without a follow target the virtual camera's own position is used, without a look-at
// target its own rotation.
class VirtualCamera final : public Behaviour {
public:
    Transform* follow() const { return follow_.get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* lookAt() const { return lookAt_.get(); }
    void SetLookAt(Transform* target) { lookAt_ = target; }
    const Vector3& offset() const { return offset_; }
    void SetOffset(const Vector3& offset) { offset_ = offset; }

    // The shake stage on this object, or none.
    CameraNoise* noise() const;
    // Whether the real camera shows this one now.
    bool isLive() const;

    // Where the real camera goes for this framing, before the shake.
    Vector3 FramedPosition() const;
    Quaternion FramedRotation(const Vector3& from) const;

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Vector3 offset_ = Vector3::zero();
};

}  // namespace engine
