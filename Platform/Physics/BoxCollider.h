#pragma once

#include "Physics/Collider.h"

namespace engine {

// A box of the given size about the centre, in the object's local axes.
class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    void Reflect(Reflector& reflector) override;

protected:
    BulletPool::Ptr<btCollisionShape> MakeShape(BulletPool& pool, const Vector3& scale) const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
