#pragma once

#include "Physics/Collider.h"

namespace engine {

// A sphere about the centre; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Reflect(Reflector& reflector) override;

protected:
    BulletPool::Ptr<btCollisionShape> MakeShape(BulletPool& pool, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
