/*
 * Checks the scalar helpers, vectors, quaternions and colours against values worked out by hand
 * and against laws such as an inverse undoing a turn. Many tests loop over a local table and
 * stream the input into the message, so a failing row can be found. The comparison helpers at the
 * top return assertion results that say what was expected and what came. Rotations are compared by
 * what they do and angles modulo 360, because one turn can be written in several ways. The tests
 * share no state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Math/Vector4.h"

namespace engine {
namespace {

// The tolerance limits the length of the whole difference, not each component. A result that isn't
// a number fails too, because its comparison with the tolerance is false.
testing::AssertionResult VectorsNear(const Vector3& expected, const Vector3& actual, float tolerance) {
    const float error = Vector3::Distance(expected, actual);
    if (error <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "expected " << expected << ", got " << actual << " (off by " << error << ")";
}

// Compares by effect on two independent directions, which is far stricter than Quaternion's operator==.
// Turning a vector ignores a quaternion's length, so unit length is checked as well.
testing::AssertionResult SameRotation(const Quaternion& expected, const Quaternion& actual,
                                      float tolerance = 1e-5f) {
    // The dot product with itself is the squared length, so the tolerance applies to the square.
    if (Mathf::Abs(Quaternion::Dot(actual, actual) - 1.0f) > tolerance) {
        return testing::AssertionFailure() << actual << " is not of unit length";
    }
    // One direction wouldn't do: a rotation that also spins about forward still sends forward to
    // the right place. The second axis exposes that spin.
    for (const Vector3& axis : {Vector3::forward(), Vector3::up()}) {
        testing::AssertionResult result = VectorsNear(expected * axis, actual * axis, tolerance);
        if (!result) return result << " turning " << axis;
    }
    return testing::AssertionSuccess();
}

// Angles compared modulo 360, so 359.9999 matches 0.
testing::AssertionResult AnglesNear(const Vector3& expected, const Vector3& actual, float tolerance) {
    for (int i = 0; i < 3; ++i) {
        if (Mathf::Abs(Mathf::DeltaAngle(expected[i], actual[i])) > tolerance) {
            return testing::AssertionFailure() << "expected angles " << expected << ", got " << actual;
        }
    }
    return testing::AssertionSuccess();
}

// Zero is in the range and 360 is not, so each direction has one value.
bool InDegreeRange(float angle) {
    return angle >= 0.0f && angle < 360.0f;
}

// ---- Mathf ----

TEST(MathfTest, RepeatAndPingPongWrapNegativeAndOverlongInputs) {
    struct Case {
        float t, length, repeated, pingPonged;
    };
    // For t = -1 and length 3, Repeat adds one length and gives 2. PingPong works over twice the
    // length: -1 becomes 5 in a span of 6, and 5 is 1 short of the end, so it gives 1. At t = 3
    // they differ most: Repeat is back at 0 while PingPong is at its peak of 3.
    for (const Case& c : std::vector<Case>{
             {0.5f, 3.0f, 0.5f, 0.5f},
             {3.0f, 3.0f, 0.0f, 3.0f},
             {4.0f, 3.0f, 1.0f, 2.0f},
             {7.0f, 3.0f, 1.0f, 1.0f},
             {-1.0f, 3.0f, 2.0f, 1.0f},
             {-7.0f, 3.0f, 2.0f, 1.0f},
         }) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeated, 1e-5f) << "t = " << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPonged, 1e-5f) << "t = " << c.t;
    }
}

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180 inclusive, so half a turn either way is reported as
    // +180. From 0 to 190 it is shorter to go back 170, and 1090 is three full turns plus 10.
    for (const Case& c : std::vector<Case>{
             {0.0f, 10.0f, 10.0f},
             {0.0f, 350.0f, -10.0f},
             {350.0f, 10.0f, 20.0f},
             {10.0f, 350.0f, -20.0f},
             {-10.0f, 10.0f, 20.0f},
             {0.0f, 190.0f, -170.0f},
             {0.0f, 180.0f, 180.0f},
             {0.0f, -180.0f, 180.0f},
             {720.0f, 0.0f, 0.0f},
             {0.0f, 1090.0f, 10.0f},
         }) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, LerpAngleCrossesZeroInsteadOfTurningBack) {
    // Halfway from 350 to 10 may come out as 360 or as 0. Measuring its distance from 0 as an
    // angle accepts both.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 0.0f), 0.0f, 1e-4f);
    // The short way from 10 to 350 is -20, and a quarter of it leads to 5.
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f, 1e-4f);
    // A factor of 2 is treated as 1.
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);
}

TEST(MathfTest, InterpolationClampsWhereTheNameSaysSo) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A range given backwards works as well: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Both ends are equal, which would mean a division by zero. The agreed answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    // A straight line would give exactly 1 here; the smooth curve gives 10 * (3 * 0.01 - 2 *
    // 0.001) = 0.28.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 10.0f, 0.1f), 1.0f);  // eases in
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershooting) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // A full step would reach 12, so the result stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, ClampAndSignEdges) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    // Integer arguments give an integer back, hence the exact comparison.
    EXPECT_EQ(Mathf::Clamp(7, -3, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-7, -3, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    // Zero counts as positive, so the sign is never 0 for these callers.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, IntegerRoundingSendsHalvesToEvenAndFloorsNegativesDown) {
    struct Case {
        float value;
        int rounded, floored, ceiled;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. For -2.5 the floor is -3;
    // cutting off the fraction would give -2 and only look right for positive values.
    for (const Case& c : std::vector<Case>{
             {2.5f, 2, 2, 3},
             {3.5f, 4, 3, 4},
             {-2.5f, -2, -3, -2},
             {-0.5f, 0, -1, 0},
             {-0.6f, -1, -1, 0},
             {0.49f, 0, 0, 1},
             {7.0f, 7, 7, 7},
         }) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floored) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceiled) << c.value;
    }
}

// The allowed difference grows with the numbers: 0.5 is accepted at a million, while 0.0001 is
// refused at 1. Around zero it shrinks so far that 1e-7 is refused, although the same difference
// is accepted at 1.
TEST(MathfTest, ApproximatelyScalesItsToleranceWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
}

// ---- Vectors ----

TEST(VectorTest, NormalizedKeepsDirectionAndLeavesTinyVectorsAtZero) {
    EXPECT_TRUE(VectorsNear(Vector3(3.0f, 0.0f, 4.0f).normalized(), {0.6f, 0.0f, 0.8f}, 1e-6f));
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // Its length isn't zero, but it is too short to give a reliable direction and is treated as
    // zero.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());

    Vector2 v{0.0f, -5.0f};
    // Changes the vector itself, unlike normalized(), which returns a new one.
    v.Normalize();
    EXPECT_EQ(v, Vector2::down());
}

TEST(VectorTest, EqualityToleratesOnlyFloatNoise) {
    // The equality operators allow a small difference, so the exact-looking comparisons in these
    // tests tolerate rounding of about this size. A difference of 1e-4 is already unequal.
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f + 1e-6f));
    EXPECT_NE(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f + 1e-4f));
    EXPECT_EQ(Vector2(1.0f, 2.0f), Vector2(1.0f + 1e-6f, 2.0f));
    EXPECT_NE(Vector2(1.0f, 2.0f), Vector2(1.0f, 2.001f));
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f), Vector4(Vector3(1.0f, 2.0f, 3.0f), 4.0f));
    EXPECT_NE(Vector4::zero(), Vector4(0.0f, 0.0f, 0.0f, 0.01f));
}

TEST(VectorTest, ArithmeticAndComponentAccess) {
    const Vector3 v{1.0f, -2.0f, 4.0f};
    // (2, -4, 8) less (0.5, -1, 2).
    EXPECT_EQ(2.0f * v - v / 2.0f, Vector3(1.5f, -3.0f, 6.0f));
    EXPECT_EQ(-v + Vector3::one(), Vector3(0.0f, 3.0f, -3.0f));
    EXPECT_EQ(v * Vector3(2.0f, 3.0f, 0.5f), Vector3(2.0f, -6.0f, 2.0f));
    EXPECT_EQ(Vector3::Scale(v, {2.0f, 3.0f, 0.5f}), Vector3(2.0f, -6.0f, 2.0f));

    Vector3 w = v;
    // Writes through the index, and the change must show in z. The original v is a separate value.
    w[2] = 9.0f;
    EXPECT_FLOAT_EQ(w[0], 1.0f);
    EXPECT_FLOAT_EQ(w[1], -2.0f);
    EXPECT_FLOAT_EQ(w.z, 9.0f);
    // An index outside the components throws, below zero as well as above. The cast discards the
    // value, as only the exception matters.
    EXPECT_THROW(static_cast<void>(w[3]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(w[-1]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(Vector2::one()[2]), std::out_of_range);
}

TEST(VectorTest, ConversionsBetweenPlaneAndWorld) {
    // Both conversions are implicit: going up adds z = 0, and going down drops z without regard to
    // its value.
    const Vector3 lifted = Vector2(1.0f, 2.0f);
    EXPECT_EQ(lifted, Vector3(1.0f, 2.0f, 0.0f));
    const Vector2 flattened = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(flattened, Vector2(1.0f, 2.0f));
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 a, b, cross;
    };
    // The first three rows go round the axes in order. The last swaps the operands of the first,
    // which must turn the result around.
    for (const Case& c : std::vector<Case>{
             {Vector3::right(), Vector3::up(), Vector3::forward()},
             {Vector3::up(), Vector3::forward(), Vector3::right()},
             {Vector3::forward(), Vector3::right(), Vector3::up()},
             {Vector3::up(), Vector3::right(), Vector3::back()},
         }) {
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.cross) << c.a << " x " << c.b;
    }
}

TEST(VectorTest, AngleIsUnsignedDegreesAndAccurateForSmallAngles) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // The row with 1e-4 is the hard one. The cosine of so small an angle rounds to 1 in a float,
    // so taking the angle from the cosine alone would give 0 instead of 0.0057296. A zero vector
    // has no direction, and its angle is set at 0.
    for (const Case& c : std::vector<Case>{
             {Vector3::right(), Vector3::up(), 90.0f},
             {Vector3::up(), Vector3::right(), 90.0f},
             {Vector3::right(), Vector3::left(), 180.0f},
             {{2.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, 45.0f},
             {{1.0f, 0.0f, 0.0f}, {1.0f, 1e-4f, 0.0f}, 0.0057296f},
             {Vector3::zero(), Vector3::up(), 0.0f},
         }) {
        // The tolerance is far below the smallest angle in the table, so an answer of 0 for it
        // would fail.
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-5f) << c.from << " to " << c.to;
    }
    EXPECT_NEAR(Vector2::Angle({1.0f, 0.0f}, {-1.0f, 1.0f}), 135.0f, 1e-4f);
}

TEST(VectorTest, ProjectionAndReflection) {
    const Vector3 v{3.0f, 4.0f, 5.0f};
    // Not of unit length on purpose. The projection has to divide by the squared length: 8 / 4 =
    // 2, times (0, 2, 0), gives (0, 4, 0).
    const Vector3 longUp = Vector3::up() * 2.0f;
    EXPECT_EQ(Vector3::Project(v, longUp), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, longUp), Vector3(3.0f, 0.0f, 5.0f));
    // With a zero vector there is nothing to project onto, so the projection is zero and the plane
    // version below leaves v as it is.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 2.0f}, Vector3::up()), Vector3(1.0f, 1.0f, 2.0f));
    EXPECT_EQ(Vector2::Reflect({1.0f, -1.0f}, Vector2::up()), Vector2(1.0f, 1.0f));
}

TEST(VectorTest, MovementHelpersNeverOvershoot) {
    const Vector3 start{0.0f, 0.0f, 0.0f};
    // Its length is 5, so a step of 1 gives (0, 0.6, 0.8), and a limit of 2.5 halves the vector.
    const Vector3 goal{0.0f, 3.0f, 4.0f};
    EXPECT_EQ(Vector3::MoveTowards(start, goal, 1.0f), Vector3(0.0f, 0.6f, 0.8f));
    EXPECT_EQ(Vector3::MoveTowards(start, goal, 10.0f), goal);
    EXPECT_EQ(Vector3::MoveTowards(goal, goal, 1.0f), goal);
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {10.0f, 0.0f}, 2.5f), Vector2(2.5f, 0.0f));

    EXPECT_EQ(Vector3::ClampMagnitude(goal, 2.5f), Vector3(0.0f, 1.5f, 2.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(goal, 10.0f), goal);

    EXPECT_EQ(Vector3::Lerp(start, goal, 2.0f), goal);
    // Without the clamp a factor of 2 goes on past the goal to twice its distance, where Lerp
    // stops at the goal.
    EXPECT_EQ(Vector3::LerpUnclamped(start, goal, 2.0f), goal * 2.0f);
    EXPECT_EQ(Vector2::Lerp({0.0f, 0.0f}, {4.0f, 2.0f}, 0.5f), Vector2(2.0f, 1.0f));
}

TEST(VectorTest, MinMaxAndDistanceWorkComponentwise) {
    const Vector3 a{1.0f, 5.0f, -3.0f};
    const Vector3 b{2.0f, -1.0f, -4.0f};
    // Each component is chosen by itself, so the result can be a vector that is neither a nor b.
    EXPECT_EQ(Vector3::Min(a, b), Vector3(1.0f, -1.0f, -4.0f));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(2.0f, 5.0f, -3.0f));
    EXPECT_EQ(Vector2::Min({1.0f, 5.0f}, {2.0f, -1.0f}), Vector2(1.0f, -1.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1.0f, 1.0f}, {4.0f, 5.0f}), 5.0f);
}

TEST(VectorTest, ToStringShowsTwoDecimals) {
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToString(), "(1.00, 2.00, 3.00)");
    // The text is rounded, not cut off: 0.126 becomes 0.13.
    EXPECT_EQ(Vector3(0.126f, -2.5f, 100.0f).ToString(), "(0.13, -2.50, 100.00)");
    EXPECT_EQ(Vector2(1.0f, -0.5f).ToString(), "(1.00, -0.50)");
}

// ---- Quaternion ----

TEST(QuaternionTest, EulerRollsThenPitchesThenYaws) {
    // Each case turns a vector whose end depends on the order of the three turns.
    struct Case {
        Vector3 euler, input, expected;
    };
    // The angles are pitch about x, yaw about y and roll about z. With (90, 90, 0), pitch first
    // turns forward to down, and yaw then leaves down where it is. In the other order the result
    // would be right, so this row fails if the turns are swapped.
    for (const Case& c : std::vector<Case>{
             {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
             {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
             {{-90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::up()},
             {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
             {{90.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::down()},
             {{90.0f, 90.0f, 0.0f}, Vector3::up(), Vector3::right()},
             {{0.0f, 90.0f, 90.0f}, Vector3::up(), Vector3::forward()},
             {{90.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::forward()},
             {{0.0f, 180.0f, 0.0f}, Vector3::right(), Vector3::left()},
         }) {
        EXPECT_TRUE(VectorsNear(c.expected, Quaternion::Euler(c.euler) * c.input, 1e-6f))
            << "Euler" << c.euler << " applied to " << c.input;
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(90.0f, Vector3::up()), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
}

TEST(QuaternionTest, ProductAppliesTheRightHandSideFirst) {
    const Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Pitch acts first and sends forward to down, which yaw can't move. In the next line yaw acts
    // first and sends forward to right, which pitch can't move.
    EXPECT_TRUE(VectorsNear(Vector3::down(), (yaw * pitch) * Vector3::forward(), 1e-6f));
    EXPECT_TRUE(VectorsNear(Vector3::right(), (pitch * yaw) * Vector3::forward(), 1e-6f));

    // Uneven angles about mixed axes, so no component is zero by chance and hides a wrong sign in
    // the product.
    const Quaternion a = Quaternion::Euler(12.0f, 250.0f, -33.0f);
    const Quaternion b = Quaternion::AngleAxis(71.0f, {1.0f, 2.0f, -0.5f});
    const Vector3 v{0.3f, -2.0f, 5.0f};
    EXPECT_TRUE(VectorsNear((a * b) * v, a * (b * v), 1e-5f));
    EXPECT_FLOAT_EQ((a * v).magnitude(), v.magnitude());
    EXPECT_TRUE(VectorsNear(v, Quaternion::Inverse(a) * (a * v), 1e-5f));
    EXPECT_TRUE(SameRotation(Quaternion::identity(), a * Quaternion::Inverse(a)));
    EXPECT_EQ(Quaternion::identity() * v, v);
}

TEST(QuaternionTest, EulerAnglesReturnCanonicalAnglesUnchanged) {
    // In the canonical form pitch lies in 0 to 90 or in 270 up to 360, and yaw and roll lie in 0
    // up to 360. These triples already have it and must come back as they went in.
    for (const Vector3& angles : std::vector<Vector3>{
             {0.0f, 0.0f, 0.0f},
             {10.0f, 20.0f, 30.0f},
             {45.0f, 90.0f, 0.0f},
             {0.0f, 180.0f, 0.0f},
             {0.0f, 0.0f, 270.0f},
             {300.0f, 200.0f, 100.0f},
             {30.0f, 359.0f, 1.0f},
             {80.0f, 45.0f, 300.0f},
             {275.0f, 10.0f, 170.0f},
             {359.5f, 0.5f, 359.5f},
         }) {
        EXPECT_TRUE(AnglesNear(angles, Quaternion::Euler(angles).eulerAngles(), 1e-3f)) << "from " << angles;
    }
}

TEST(QuaternionTest, EulerAnglesFoldOtherInputsIntoTheCanonicalRange) {
    struct Case {
        Vector3 input, canonical;
    };
    // A pitch beyond 90 is the same turn as 180 less the pitch, with half a turn added to yaw and
    // roll. So (135, 30, 10) comes back as (45, 210, 190).
    for (const Case& c : std::vector<Case>{
             {{-30.0f, -45.0f, -60.0f}, {330.0f, 315.0f, 300.0f}},
             {{370.0f, 720.0f, -360.0f}, {10.0f, 0.0f, 0.0f}},
             {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
             {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
             {{135.0f, 30.0f, 10.0f}, {45.0f, 210.0f, 190.0f}},
         }) {
        const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
        EXPECT_TRUE(AnglesNear(c.canonical, angles, 1e-3f)) << "from " << c.input;
        // Confirms that the folded angles still mean the same turn, not just the numbers expected
        // in the table.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(c.input), Quaternion::Euler(angles)))
            << "from " << c.input;
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheRotationNearStraightUpOrDown) {
    // Steps closely towards 90 and past it on both sides. Here yaw and roll nearly share an axis,
    // and small rounding errors can turn into large errors in the angles.
    const std::vector<float> pitches{89.0f,  89.9f,  89.99f,  89.999f,  90.0f,  90.001f,  90.1f,  91.0f,
                                     -89.0f, -89.9f, -89.99f, -89.999f, -90.0f, -90.001f, -90.1f, -91.0f};
    // The x of each pair is yaw and the y is roll.
    const std::vector<Vector2> yawAndRolls{{0.0f, 0.0f}, {30.0f, 20.0f}, {200.0f, 300.0f}, {359.0f, 1.0f}};
    for (const float pitch : pitches) {
        for (const Vector2& yawRoll : yawAndRolls) {
            const Quaternion rotation = Quaternion::Euler(pitch, yawRoll.x, yawRoll.y);
            const Vector3 angles = rotation.eulerAngles();
            // Compares rotations rather than angles, because close to the pole different yaw and
            // roll values describe the same turn.
            EXPECT_TRUE(SameRotation(rotation, Quaternion::Euler(angles)))
                << "pitch " << pitch << ", yaw and roll " << yawRoll << " came back as " << angles;
            EXPECT_TRUE(angles.x <= 90.0f || angles.x >= 270.0f) << angles;
            EXPECT_TRUE(InDegreeRange(angles.x) && InDegreeRange(angles.y) && InDegreeRange(angles.z))
                << angles;
        }
    }
}

TEST(QuaternionTest, EulerAnglesReportALockedTurnAsYaw) {
    // Looking straight up or down, roll and yaw turn about the same axis: the sum (or difference) is yaw.
    struct Case {
        Vector3 input, reported;
    };
    // With pitch at 90 roll works against yaw, so yaw 30 and roll 20 come back as yaw 10. With
    // pitch at -90 they add up to 50. In both cases roll is reported as 0.
    for (const Case& c : std::vector<Case>{
             {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
             {{-90.0f, 200.0f, 0.0f}, {270.0f, 200.0f, 0.0f}},
             {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
             {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
         }) {
        EXPECT_TRUE(AnglesNear(c.reported, Quaternion::Euler(c.input).eulerAngles(), 1e-2f))
            << "from " << c.input;
    }
}

TEST(QuaternionTest, EulerAnglesStayBelow360) {
    // Adding 360 to -1e-6 gives exactly 360 as a float, because neighbouring floats there are
    // about 3e-5 apart. Wrapping negative angles by addition alone would therefore leave the
    // range.
    for (const float tiny : {-1e-6f, -1e-4f, 1e-7f}) {
        for (const Vector3& input :
             std::vector<Vector3>{{tiny, 0.0f, 0.0f}, {0.0f, tiny, 0.0f}, {0.0f, 0.0f, tiny}}) {
            const Vector3 angles = Quaternion::Euler(input).eulerAngles();
            EXPECT_TRUE(InDegreeRange(angles.x) && InDegreeRange(angles.y) && InDegreeRange(angles.z))
                << "from " << input << ": " << angles.x << ", " << angles.y << ", " << angles.z;
        }
    }
    // The tolerance is zero: the identity must give clean zeros without rounding noise.
    EXPECT_TRUE(AnglesNear(Vector3::zero(), Quaternion::identity().eulerAngles(), 0.0f));
}

TEST(QuaternionTest, LookRotationPointsForwardWithTheTopUp) {
    struct Case {
        Vector3 forward, upwards, expectedEuler;
    };
    // The up vector needn't be at right angles to forward: (0, 1, 1) with forward along z gives no
    // turn at all. When the two are parallel, as in looking straight up or down, up says nothing
    // about roll, and the result is a plain pitch.
    for (const Case& c : std::vector<Case>{
             {Vector3::forward(), Vector3::up(), {0.0f, 0.0f, 0.0f}},
             {Vector3::right(), Vector3::up(), {0.0f, 90.0f, 0.0f}},
             {Vector3::back(), Vector3::up(), {0.0f, 180.0f, 0.0f}},
             {Vector3::left(), Vector3::up(), {0.0f, 270.0f, 0.0f}},
             {{3.0f, 0.0f, 3.0f}, Vector3::up(), {0.0f, 45.0f, 0.0f}},
             {{0.0f, -1.0f, 1.0f}, Vector3::up(), {45.0f, 0.0f, 0.0f}},
             {{0.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
             {Vector3::forward(), Vector3::right(), {0.0f, 0.0f, -90.0f}},
             {Vector3::back(), Vector3::down(), {0.0f, 180.0f, 180.0f}},
             {Vector3::down(), Vector3::up(), {90.0f, 0.0f, 0.0f}},
             {Vector3::up(), Vector3::up(), {-90.0f, 0.0f, 0.0f}},
             // Turns of more than 120 degrees, mostly about one axis each.
             {{0.0f, -1.0f, -1.0f}, Vector3::down(), {135.0f, 0.0f, 0.0f}},
             {{-1.0f, 0.0f, -1.0f}, Vector3::up(), {0.0f, 225.0f, 0.0f}},
             {Vector3::forward(), {-1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 135.0f}},
         }) {
        const Quaternion look = Quaternion::LookRotation(c.forward, c.upwards);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(c.expectedEuler), look))
            << "looking along " << c.forward << " with up " << c.upwards;
        // Checks the direction by itself and more tightly than the comparison above. Forward need
        // not be of unit length, hence the normalising.
        EXPECT_TRUE(VectorsNear(c.forward.normalized(), look * Vector3::forward(), 1e-6f));
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Without a direction to look along the result is no turn.
    EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero())));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions are the special case, since their cross product is zero and gives no
    // axis. Many half turns are then correct, so the test asks only where the vector ends up and
    // how large the turn is.
    for (const Case& c : std::vector<Case>{
             {Vector3::forward(), Vector3::right()},
             {{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 7.0f}},
             {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 1.0f}},
             {Vector3::up(), Vector3::up()},
             {Vector3::forward(), Vector3::back()},
             {Vector3::up(), Vector3::down()},
             {Vector3::right(), Vector3::left()},
             {{1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f}},
         }) {
        const Quaternion turn = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(VectorsNear(c.to.normalized(), turn * c.from.normalized(), 1e-5f))
            << c.from << " onto " << c.to;
        // The turn may be no larger than the angle between the directions. Extra spin about the
        // target would pass the check above and fail here.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), turn), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::identity(), Quaternion::FromToRotation(Vector3::zero(), Vector3::up())));
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShortWayAndClamp) {
    const Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Quaternion b = Quaternion::Euler(0.0f, 350.0f, 0.0f);
    // The same rotation as b with the opposite sign. Blending towards it without care goes the
    // long way round, through 180 instead of 0, so both forms must give the same results.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    for (const Quaternion& end : {b, negatedB}) {
        EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::Slerp(a, end, 0.5f)));
        EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::Lerp(a, end, 0.5f)));
        // Factors beyond 0 to 1 stop at the nearer end.
        EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, end, 3.0f)));
        EXPECT_TRUE(SameRotation(a, Quaternion::Lerp(a, end, -1.0f)));
    }
    EXPECT_TRUE(SameRotation(a, Quaternion::Slerp(a, a, 0.5f)));
    // The ends are 0.01 degrees apart, where the sine that a spherical blend divides by is close
    // to zero. The middle must still be right.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 10.005f, 0.0f),
                             Quaternion::Slerp(a, Quaternion::Euler(0.0f, 10.01f, 0.0f), 0.5f)));
    const Quaternion quarter = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f),
                             Quaternion::Slerp(Quaternion::identity(), quarter, 1.0f / 3.0f)));
    // Goes on past the end: four thirds of 90 is 120.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 120.0f, 0.0f),
                             Quaternion::SlerpUnclamped(Quaternion::identity(), quarter, 4.0f / 3.0f)));
    const Quaternion blended = Quaternion::Lerp(Quaternion::identity(), quarter, 0.3f);
    // A straight blend of two unit quaternions is shorter than 1, so the result has to be scaled
    // back.
    EXPECT_NEAR(Quaternion::Dot(blended, blended), 1.0f, 1e-6f);
}

TEST(QuaternionTest, RotateTowardsStepsByTheGivenAngleAndStopsAtTheTarget) {
    const Quaternion from = Quaternion::Euler(0.0f, 0.0f, 0.0f);
    const Quaternion to = Quaternion::Euler(0.0f, 100.0f, 0.0f);
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f), Quaternion::RotateTowards(from, to, 30.0f)));
    // A step larger than the remaining 100 degrees ends on the target, and the next line covers
    // having no distance left to go.
    EXPECT_TRUE(SameRotation(to, Quaternion::RotateTowards(from, to, 500.0f)));
    EXPECT_TRUE(SameRotation(to, Quaternion::RotateTowards(to, to, 5.0f)));
}

TEST(QuaternionTest, AngleMeasuresTheTurnBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 40.0f, 0.0f)),
                30.0f, 1e-3f);
    // Across zero the turn is 20 degrees, not 340.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Euler(0.0f, 350.0f, 0.0f), Quaternion::Euler(0.0f, 10.0f, 0.0f)), 20.0f,
        1e-3f);
    // The cosine of half this angle rounds to 1 in a float, so a result based on the cosine alone
    // would be 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.0f, 0.01f, 0.0f)), 0.01f,
                1e-4f);
    const Quaternion q = Quaternion::Euler(20.0f, 30.0f, 40.0f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
}

TEST(QuaternionTest, EqualityTreatsANegatedQuaternionAsTheSameRotation) {
    const Quaternion q = Quaternion::Euler(20.0f, 30.0f, 40.0f);
    EXPECT_EQ(q, (Quaternion{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_NE(q, Quaternion::Euler(20.0f, 31.0f, 40.0f));
    // Half a turn about y must not pass as equal to no turn.
    EXPECT_NE(Quaternion::identity(), Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

TEST(QuaternionTest, NormalizeRestoresUnitLengthAndFallsBackToIdentity) {
    // Has length of about 2.83. Scaled to 1 it becomes (0, 0.707, 0, 0.707), a yaw of 90.
    Quaternion q{0.0f, 2.0f, 0.0f, 2.0f};
    q.Normalize();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f), q));
    // A zero quaternion can't be scaled to length 1, and a zero axis gives no direction to turn
    // about. Both end as the identity.
    EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f})));
    EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::AngleAxis(45.0f, Vector3::zero())));
}

// ---- Color ----

TEST(ColorTest, ParsesHtmlHexInEveryLength) {
    struct Case {
        std::string text;
        Color expected;
    };
    // In the short forms each digit counts twice, so the 8 in "#0f08" means 0x88. The three and
    // six digit forms have no alpha and get full opacity.
    for (const Case& c : std::vector<Case>{
             {"#F00", Color::red()},
             {"#0f08", {0.0f, 1.0f, 0.0f, 0x88 / 255.0f}},
             {"#FF8000", {1.0f, 0x80 / 255.0f, 0.0f, 1.0f}},
             {"#00ff0080", {0.0f, 1.0f, 0.0f, 0x80 / 255.0f}},
             {"#123456", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f}},
             {"#abcdef12", {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 0x12 / 255.0f}},
         }) {
        Color parsed;
        EXPECT_TRUE(Color::TryParseHtmlString(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text;
    }
}

TEST(ColorTest, ParsesBasicColourNamesInAnyCase) {
    struct Case {
        std::string name;
        Color expected;
    };
    for (const Case& c : std::vector<Case>{
             {"red", Color::red()},
             {"aqua", Color::cyan()},
             {"Magenta", Color::magenta()},
             {"TEAL", {0.0f, 0x80 / 255.0f, 0x80 / 255.0f}},
             {"orange", {1.0f, 0xa5 / 255.0f, 0.0f}},
             {"lightblue", {0xad / 255.0f, 0xd8 / 255.0f, 0xe6 / 255.0f}},
             {"yellow", {1.0f, 1.0f, 0.0f}},
             {"grey", {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f}},
         }) {
        // Starts as clear to show that a name also sets alpha to 1. Left at its old value, alpha
        // would stay 0 and the comparison would fail.
        Color parsed = Color::clear();
        EXPECT_TRUE(Color::TryParseHtmlString(c.name, parsed)) << c.name;
        EXPECT_EQ(parsed, c.expected) << c.name;
    }
}

TEST(ColorTest, RejectsMalformedTextAndLeavesTheOutputAlone) {
    // After the "#" only 3, 4, 6 or 8 hex digits count. "#+12" and "#-12" have a fitting length,
    // but a number parser that takes signs would let them through. A bare hex number, a trailing
    // space and an unknown name are refused too.
    for (const std::string text : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GGGGGG", "#12345g",
                                   "#12 456", "#+12", "#-12", "FF0000", "red ", "rosso"}) {
        // Four values that none of the texts could produce, so any write to the output on failure
        // shows up.
        Color untouched{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FALSE(Color::TryParseHtmlString(text, untouched)) << '"' << text << '"';
        EXPECT_EQ(untouched, Color(0.1f, 0.2f, 0.3f, 0.4f)) << '"' << text << '"';
    }
}

TEST(ColorTest, HtmlStringsAreUpperCaseClampedAndRoundTrip) {
    // 0.5 * 255 is 127.5, which is rounded up to 128, or 80 in hex.
    EXPECT_EQ(Color::ToHtmlStringRGB({1.0f, 0.5f, 0.0f}), "FF8000");
    // Values outside 0 to 1 are clamped first, so 2 gives FF and -1 gives 00. A quarter is 63.75,
    // rounded to 64, or 40 in hex.
    EXPECT_EQ(Color::ToHtmlStringRGBA({2.0f, -1.0f, 0.25f, 0.5f}), "FF004080");
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color::clear()), "00000000");

    // The alpha of 0x07 needs its leading zero in the text; without it the string would have seven
    // digits and be refused.
    const Color original{0x3c / 255.0f, 0xa0 / 255.0f, 0xfe / 255.0f, 0x07 / 255.0f};
    Color parsed;
    // The text is written without the "#" that parsing asks for, so it is added here.
    ASSERT_TRUE(Color::TryParseHtmlString("#" + Color::ToHtmlStringRGBA(original), parsed));
    EXPECT_EQ(parsed, original);
}

TEST(ColorTest, BlendingAndTinting) {
    EXPECT_FLOAT_EQ(Color(0.2f, 0.3f, 0.4f).a, 1.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 2.0f), Color::white());
    // Multiplies each channel with its counterpart, alpha included. Scaling by a number in the
    // next line reduces alpha as well.
    EXPECT_EQ(Color::red() * Color(0.5f, 1.0f, 1.0f, 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NE(Color::white(), Color(1.0f, 1.0f, 1.0f, 0.99f));
}

}  // namespace
}  // namespace engine
