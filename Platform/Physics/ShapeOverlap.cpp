#include "Physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

// Bullet's box: a core box, rounded by its margin. Bullet's sphere: a point, its margin the radius.
// Bullet's capsule: a segment (a box flat in two of its axes), its margin the radius.
struct Rounded {
    btTransform pose;
    btVector3 halfExtents;  // of the core, zero for a sphere
    btScalar margin;
};

// None for shapes of other kinds.
std::optional<Rounded> RoundedOf(const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return Rounded{object.getWorldTransform(), btVector3(0, 0, 0),
                           static_cast<const btSphereShape&>(shape).getRadius()};
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            return Rounded{object.getWorldTransform(), box.getHalfExtentsWithoutMargin(), box.getMargin()};
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            if (capsule.getMargin() != capsule.getRadius()) return std::nullopt;  // its core is no segment
            btVector3 segment(0, 0, 0);
            segment[capsule.getUpAxis()] = capsule.getHalfHeight();
            return Rounded{object.getWorldTransform(), segment, capsule.getMargin()};
        }
        default:
            return std::nullopt;
    }
}

// A lower bound of the distance between the two cores, exact when they intersect (then at most 0):
// the largest separation along the fifteen axes that can part two boxes. Axes from nearly
// parallel edges are left out; the faces' axes part such boxes.
btScalar CoreSeparation(const Rounded& a, const Rounded& b) {
    const btMatrix3x3 rotation = a.pose.getBasis().transposeTimes(b.pose.getBasis());
    const btVector3 offset = (b.pose.getOrigin() - a.pose.getOrigin()) * a.pose.getBasis();  // in a's frame
    btMatrix3x3 absolute;
    for (int i = 0; i < 3; ++i) absolute[i] = rotation[i].absolute();
    const btVector3& ea = a.halfExtents;
    const btVector3& eb = b.halfExtents;
    btScalar separation = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        separation = std::max(separation, std::abs(offset[i]) - (ea[i] + eb.dot(absolute[i])));
        separation = std::max(separation, std::abs(offset.dot(rotation.getColumn(i))) -
                                              (eb[i] + ea.dot(absolute.getColumn(i))));
    }
    constexpr btScalar kParallel = 1e-3f;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const btScalar length = std::sqrt(std::max(btScalar(0), 1 - rotation[i][j] * rotation[i][j]));
            if (length < kParallel) continue;
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar ra = ea[i1] * absolute[i2][j] + ea[i2] * absolute[i1][j];
            const btScalar rb = eb[j1] * absolute[i][j2] + eb[j2] * absolute[i][j1];
            const btScalar along = offset[i2] * rotation[i1][j] - offset[i1] * rotation[i2][j];
            separation = std::max(separation, (std::abs(along) - ra - rb) / length);
        }
    }
    return separation;
}

// The distance from a point (in the box's frame) to the box's core.
btScalar CoreDistance(const Rounded& box, const btVector3& point) {
    const btVector3& e = box.halfExtents;
    const btVector3 nearest(std::clamp(point.x(), -e.x(), e.x()), std::clamp(point.y(), -e.y(), e.y()),
                            std::clamp(point.z(), -e.z(), e.z()));
    return (point - nearest).length();
}

bool IsSegment(const Rounded& core) {
    const btVector3& e = core.halfExtents;
    return (e.x() != 0) + (e.y() != 0) + (e.z() != 0) == 1;
}

// An upper bound of the distance between a segment and a box's core: that of the segment's ends,
// its middle and its point nearest the box's centre.
btScalar SampledDistance(const Rounded& segment, const Rounded& box) {
    const btVector3 centre = segment.pose.getOrigin();
    const btVector3 half = segment.pose.getBasis() * segment.halfExtents;
    const btScalar along = (box.pose.getOrigin() - centre).dot(half) / half.length2();
    btScalar nearest = BT_LARGE_FLOAT;
    for (const btScalar at :
         {btScalar(-1), btScalar(0), btScalar(1), std::clamp(along, btScalar(-1), btScalar(1))})
        nearest = std::min(nearest, CoreDistance(box, box.pose.invXform(centre + half * at)));
    return nearest;
}

// The shapes overlap when their cores are closer than the margins' reach. Within the tolerance of
// that boundary floats cannot tell.
Overlap Verdict(btScalar lowest, btScalar highest, btScalar reach, btScalar tolerance) {
    if (highest < reach - tolerance) return Overlap::Yes;
    if (lowest > reach + tolerance) return Overlap::No;
    return Overlap::Unsure;
}

}  // namespace

Overlap QuickOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const auto roundedA = RoundedOf(a);
    const auto roundedB = RoundedOf(b);
    if (!roundedA || !roundedB) return Overlap::Unsure;
    Rounded first = *roundedA;
    Rounded second = *roundedB;
    if (first.halfExtents.isZero()) std::swap(first, second);  // a sphere comes second
    const btScalar reach = first.margin + second.margin;
    const btVector3 offset = second.pose.getOrigin() - first.pose.getOrigin();
    // The tolerance grows with the sizes involved.
    const btScalar tolerance =
        1e-4f * (1 + offset.length() + first.halfExtents.length() + second.halfExtents.length() + reach);
    if (second.halfExtents.isZero()) {
        const btScalar distance = first.halfExtents.isZero()
                                      ? offset.length()
                                      : CoreDistance(first, first.pose.invXform(second.pose.getOrigin()));
        return Verdict(distance, distance, reach, tolerance);
    }
    // Cores that clearly intersect are 0 apart; otherwise the separation is only a lower bound, and
    // points of a segment give an upper one.
    const btScalar separation = CoreSeparation(first, second);
    btScalar highest = separation < -tolerance ? 0 : BT_LARGE_FLOAT;
    if (highest > 0 && IsSegment(first) && !IsSegment(second)) highest = SampledDistance(first, second);
    if (highest > 0 && IsSegment(second) && !IsSegment(first)) highest = SampledDistance(second, first);
    return Verdict(separation, highest, reach, tolerance);
}

}  // namespace engine
