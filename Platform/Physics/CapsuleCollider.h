#pragma once

#include "Physics/Collider.h"

namespace engine {

// A capsule about the centre along one local axis (direction 0 = x, 1 = y, 2 = z). The height is
// end to end, caps included; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    void Reflect(Reflector& reflector) override;

protected:
    BulletPool::Ptr<btCollisionShape> MakeShape(BulletPool& pool, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
