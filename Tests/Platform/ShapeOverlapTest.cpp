#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include <btBulletCollisionCommon.h>

#include "Physics/BulletShapes.h"
#include "Physics/ShapeOverlap.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

// Bullet's own answer: whether its contact test of the pair finds a point of penetration.
class BulletOverlap final : public btCollisionWorld::ContactResultCallback {
public:
    BulletOverlap() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {}

    bool operator()(btCollisionObject& a, btCollisionObject& b) {
        overlaps_ = false;
        world_.contactPairTest(&a, &b, *this);
        return overlaps_;
    }

private:
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < 0) overlaps_ = true;
        return 0;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    bool overlaps_ = false;
};

struct Placed {
    BulletPool::Ptr<btCollisionShape> shape;
    btCollisionObject object;
};

enum class Shape { Box, Sphere, Capsule };

struct OverlapCase {
    std::string name;
    Shape first, second;
};

class QuickOverlapAgainstBullet : public ::testing::TestWithParam<OverlapCase> {
protected:
    // A box (0.05 to 3 m a side, some of them thin), a sphere (radius 0.05 to 1.5 m) or a capsule
    // (as thick, up to 3 m long), turned any way, within reach of the origin so that about half of
    // the pairs overlap.
    void Place(Placed& placed, Shape shape) {
        std::uniform_real_distribution<float> size(0.05f, 1.5f);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        switch (shape) {
            case Shape::Box:
                placed.shape = MakeBoxShape(
                    pool_, {size(random_), size(random_), random_() % 4 == 0 ? 0.02f : size(random_)});
                break;
            case Shape::Sphere:
                placed.shape = pool_.Make<btSphereShape>(size(random_));
                break;
            case Shape::Capsule:
                placed.shape = pool_.Make<btCapsuleShape>(size(random_), 2.0f * size(random_));
                break;
        }
        btQuaternion turn(unit(random_), unit(random_), unit(random_), unit(random_));
        if (turn.length2() < 1e-4f) turn = btQuaternion::getIdentity();
        placed.object.setCollisionShape(placed.shape.get());
        placed.object.setWorldTransform(
            btTransform(turn.normalized(), btVector3(unit(random_), unit(random_), unit(random_)) * 1.5f));
    }

    BulletPool pool_;
    std::mt19937 random_{25};
};

// Where the quick test gives an answer it is Bullet's, and it gives one for nearly every pair.
TEST_P(QuickOverlapAgainstBullet, AgreesWithBulletWhereverItDecides) {
    BulletOverlap bullet;
    int decided[2] = {0, 0};  // no, yes
    constexpr int kPairs = 3000;
    for (int i = 0; i < kPairs; ++i) {
        Placed a, b;
        Place(a, GetParam().first);
        Place(b, GetParam().second);
        const Overlap quick = QuickOverlap(a.object, b.object);
        if (quick == Overlap::Unsure) continue;
        const bool overlaps = quick == Overlap::Yes;
        ++decided[overlaps];
        ASSERT_EQ(overlaps, bullet(a.object, b.object)) << "pair " << i;
    }
    EXPECT_GT(decided[0], kPairs / 5);
    EXPECT_GT(decided[1], kPairs / 5) << decided[0];
    EXPECT_GT(decided[0] + decided[1], kPairs * 9 / 10) << decided[0] << " " << decided[1];
}

// Two capsules are left to Bullet more often than not: their cores are segments, which the axes
// between boxes rarely part.
INSTANTIATE_TEST_SUITE_P(, QuickOverlapAgainstBullet,
                         ::testing::Values(OverlapCase{"BoxAndBox", Shape::Box, Shape::Box},
                                           OverlapCase{"BoxAndSphere", Shape::Box, Shape::Sphere},
                                           OverlapCase{"SphereAndBox", Shape::Sphere, Shape::Box},
                                           OverlapCase{"SphereAndSphere", Shape::Sphere, Shape::Sphere},
                                           OverlapCase{"CapsuleAndBox", Shape::Capsule, Shape::Box},
                                           OverlapCase{"BoxAndCapsule", Shape::Box, Shape::Capsule},
                                           OverlapCase{"CapsuleAndSphere", Shape::Capsule, Shape::Sphere}),
                         testing::CaseName());

TEST(QuickOverlap, LeavesOtherShapesToBullet) {
    btCylinderShape cylinder({0.5f, 1.0f, 0.5f});
    BulletPool pool;
    const auto box = MakeBoxShape(pool, {1, 1, 1});
    btCollisionObject a, b;
    a.setCollisionShape(&cylinder);
    b.setCollisionShape(box.get());
    EXPECT_EQ(QuickOverlap(a, b), Overlap::Unsure);
    EXPECT_EQ(QuickOverlap(b, a), Overlap::Unsure);
}

}  // namespace
}  // namespace engine
