/*
 * Turns a box's size into a Bullet shape; resizing only marks the old shape stale, and MakeShape
 * builds from the size current at that time.
 */
#include "Physics/BoxCollider.h"

#include "Engine/Objects/Reflector.h"
#include "Physics/BulletShapes.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Reflect(Reflector& reflector) {
    Collider::Reflect(reflector);
    reflector.Field("size", size_);
}

BulletPool::Ptr<btCollisionShape> BoxCollider::MakeShape(BulletPool& pool, const Vector3& scale) const {
    // MakeBoxShape takes half extents: size 2 at scale 3 gives 3.
    return MakeBoxShape(pool, Vector3::Scale(size_, scale) * 0.5f);
}

ENGINE_COMPONENT(BoxCollider, 0)

}  // namespace engine
