#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Physics/BulletPool.h"

namespace engine {
namespace {

// A sphere that counts its destructions, to see that a shape held by its base class is destroyed
// as what it is.
class CountedSphere final : public btSphereShape {
public:
    CountedSphere(int& destroyed) : btSphereShape(1.0f), destroyed_(destroyed) {}
    ~CountedSphere() override { ++destroyed_; }

private:
    int& destroyed_;
};

bool Aligned16(const void* at) {
    return reinterpret_cast<std::uintptr_t>(at) % 16 == 0;
}

// Bullet loads its vectors as 16-byte blocks; objects of every size come aligned for that, and go
// back through their base class with their own destructor and size.
TEST(BulletPool, MakesAlignedObjectsAndTakesThemBackThroughTheirBase) {
    BulletPool pool;
    int destroyed = 0;
    std::vector<BulletPool::Ptr<btCollisionShape>> shapes;
    std::vector<BulletPool::Ptr<btCollisionObject>> objects;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 200; ++i) {
            shapes.push_back(pool.Make<CountedSphere>(destroyed));
            shapes.push_back(pool.Make<btBoxShape>(btVector3(1, 2, 3)));
            objects.push_back(pool.Make<btRigidBody>(1.0f, nullptr, shapes.back().get()));
            objects.push_back(pool.Make<btCollisionObject>());
        }
        for (const auto& shape : shapes) EXPECT_TRUE(Aligned16(shape.get()));
        for (const auto& object : objects) EXPECT_TRUE(Aligned16(object.get()));
        objects.clear();
        shapes.clear();
        EXPECT_EQ(destroyed, 200 * (round + 1));  // the second round reuses what the first gave back
    }
}

}  // namespace
}  // namespace engine
