#include "Physics/BulletPool.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bodies, the largest of the objects, are pooled too; anything larger comes from the heap.
BulletPool::BulletPool() : pool_(std::pmr::pool_options{0, Footprint(sizeof(btRigidBody))}) {}

}  // namespace engine
