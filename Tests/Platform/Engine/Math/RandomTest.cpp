/*
 * Checks the random generator by seeding its shared state and judging the values drawn after that.
 * Each test seeds before it draws, so its outcome depends neither on the other tests nor on their
 * order. Exact comparisons cover repeatability, while the distribution tests count thousands of
 * draws against wide tolerances. With a fixed seed those counts are repeatable too, but adding or
 * reordering draws within a test shifts the values that follow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "Engine/Math/Random.h"

namespace engine {
namespace {

// The tolerances below are fractions of this count, for example kDraws / 20 = 200. Lowering it
// makes them tighter relative to the random scatter.
constexpr int kDraws = 4000;

// Draws one of everything, so that a change in any of them shows up.
std::vector<float> MixedSequence(std::uint32_t seed) {
    // Seeding inside the helper restarts the stream, so two calls can be compared whatever was
    // drawn before.
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
        values.push_back(static_cast<float>(Random::Range(0, 1000)));
        values.push_back(static_cast<float>(Random::RangeInclusive(-5, 5)));
        values.push_back(Random::Range(-3.0f, 3.0f));
        values.push_back(Random::value());
        values.push_back(Random::insideUnitSphere().x);
        values.push_back(Random::onUnitSphere().y);
        values.push_back(Random::insideUnitCircle().x);
    }
    return values;
}

TEST(RandomTest, ASeedAlwaysGivesTheSameSequence) {
    EXPECT_EQ(MixedSequence(1234), MixedSequence(1234));
    EXPECT_NE(MixedSequence(1234), MixedSequence(1235));
}

TEST(RandomTest, SequenceForASeedIsFixedAcrossBuilds) {
    // Replays depend on these exact numbers: they come straight from the standard mt19937 draws for
    // seed 42, so no standard library or refactoring may change them.
    Random::InitState(42);
    std::vector<int> digits;
    for (int i = 0; i < 5; ++i) digits.push_back(Random::Range(0, 10));
    // The first raw draw for seed 42 is 1608637542: its remainder by 10 is the 2 here, and divided
    // by 2^32 it is the 0.374540 expected below.
    EXPECT_EQ(digits, (std::vector<int>{2, 7, 6, 4, 6}));

    Random::InitState(42);
    EXPECT_NEAR(Random::value(), 0.374540f, 1e-6f);
}

struct IntRange {
    int min, max;
};

TEST(RandomTest, RangeNeverReturnsItsExclusiveMaximum) {
    Random::InitState(7);
    for (const IntRange& r : std::vector<IntRange>{{0, 1},
                                                   {0, 2},
                                                   {-3, 3},
                                                   {-10, -7},
                                                   {INT_MAX - 2, INT_MAX},
                                                   {INT_MIN, INT_MIN + 3},
                                                   {INT_MIN, INT_MAX}}) {
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const int value = Random::Range(r.min, r.max);
            ASSERT_GE(value, r.min) << "Range(" << r.min << ", " << r.max << ")";
            ASSERT_LT(value, r.max) << "Range(" << r.min << ", " << r.max << ")";
            ++seen[value];
        }
        // Widened before subtracting, because INT_MAX - INT_MIN does not fit an int.
        const std::int64_t span = std::int64_t{r.max} - r.min;
        // Full coverage is asked only of narrow ranges; 4000 draws cannot visit the 2^32 - 1
        // values of the last one.
        if (span <= 8) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span) << "every value should come up";
        }
    }
}

TEST(RandomTest, RangeInclusiveReachesBothEnds) {
    Random::InitState(8);
    for (const IntRange& r :
         std::vector<IntRange>{{0, 1}, {-3, 3}, {-10, -7}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}}) {
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) ++seen[Random::RangeInclusive(r.min, r.max)];
        // The map is sorted by key, so its first and last keys are the extremes drawn. With the
        // size check, {-3, 3} must yield exactly seven distinct values.
        EXPECT_EQ(seen.begin()->first, r.min);
        EXPECT_EQ(seen.rbegin()->first, r.max);
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), std::int64_t{r.max} - r.min + 1);
    }
}

TEST(RandomTest, FullIntRangeSpreadsOverBothSigns) {
    Random::InitState(9);
    int negatives = 0;
    // This range holds 2^32 values, a count that wraps to zero in 32 bits. About 2000 negatives
    // are expected, and 1334 to 2665 pass.
    for (int i = 0; i < kDraws; ++i) negatives += Random::RangeInclusive(INT_MIN, INT_MAX) < 0 ? 1 : 0;
    EXPECT_GT(negatives, kDraws / 3);
    EXPECT_LT(negatives, 2 * kDraws / 3);
}

TEST(RandomTest, LargeRangesHaveNoModuloBias) {
    // A span of three quarters of 2^32: folding raw draws with % alone would make the lowest third of
    // the range come up half of the time.
    Random::InitState(14);
    constexpr int kMin = INT_MIN;
    constexpr int kLowestThirdEnd = INT_MIN + (1 << 30);
    int inLowestThird = 0;
    // An even spread puts about 1333 draws here, give or take 200; the biased folding would give
    // about 2000 and fail.
    for (int i = 0; i < kDraws; ++i) inLowestThird += Random::Range(kMin, 1 << 30) < kLowestThirdEnd ? 1 : 0;
    EXPECT_NEAR(inLowestThird, kDraws / 3, kDraws / 20);
}

TEST(RandomTest, EmptyOrReversedRangesReturnTheMinimum) {
    Random::InitState(10);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
    EXPECT_EQ(Random::RangeInclusive(5, 2), 5);
    // Computing max - min as an int would overflow for these arguments.
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SmallRangeIsEvenlySpread) {
    Random::InitState(11);
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 4)];
    for (const auto& [value, count] : counts) {
        // Only values that came up are visited, yet a missing one is still caught: the other three
        // would average 1333, outside 1000 plus or minus 200.
        EXPECT_NEAR(count, kDraws / 4, kDraws / 20) << "value " << value;
    }
}

TEST(RandomTest, FloatRangeStaysWithinBoundsInEitherOrder) {
    Random::InitState(12);
    struct Case {
        float min, max;
    };
    // The third case is reversed. In the last, floats near 1e6 are 0.0625 apart, so few distinct
    // results exist and rounding may land on either bound.
    for (const Case& c :
         std::vector<Case>{{0.0f, 1.0f}, {-5.0f, 5.0f}, {3.0f, -3.0f}, {0.1f, 0.7f}, {1e6f, 1e6f + 1.0f}}) {
        const float low = c.min < c.max ? c.min : c.max;
        const float high = c.min < c.max ? c.max : c.min;
        int upperHalf = 0;
        for (int i = 0; i < kDraws; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            upperHalf += value > (low + high) / 2.0f ? 1 : 0;
        }
        EXPECT_NEAR(upperHalf, kDraws / 2, kDraws / 10) << c.min << " to " << c.max;
    }
    for (int i = 0; i < kDraws; ++i) {
        const float value = Random::value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

// Over many draws each coordinate should take both signs well away from zero.
void ExpectBothSignsOnEveryAxis(const std::vector<Vector3>& points, int axes) {
    for (int axis = 0; axis < axes; ++axis) {
        // Starting from zero means that points on one side only leave the other extreme at 0,
        // which fails the checks below.
        float lowest = 0.0f, highest = 0.0f;
        for (const Vector3& p : points) {
            lowest = p[axis] < lowest ? p[axis] : lowest;
            highest = p[axis] > highest ? p[axis] : highest;
        }
        EXPECT_LT(lowest, -0.8f) << "axis " << axis;
        EXPECT_GT(highest, 0.8f) << "axis " << axis;
    }
}

TEST(RandomTest, PointsFillTheirUnitShapes) {
    Random::InitState(13);
    std::vector<Vector3> inside, on, disc;
    for (int i = 0; i < kDraws; ++i) {
        inside.push_back(Random::insideUnitSphere());
        on.push_back(Random::onUnitSphere());
        disc.push_back(Random::insideUnitCircle());
    }
    for (int i = 0; i < kDraws; ++i) {
        ASSERT_LE(inside[i].sqrMagnitude(), 1.0f);
        // A length that should be exactly 1 needs room for float rounding, unlike the upper limits
        // on the filled shapes.
        ASSERT_NEAR(on[i].magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(disc[i].sqrMagnitude(), 1.0f);
    }
    ExpectBothSignsOnEveryAxis(inside, 3);
    ExpectBothSignsOnEveryAxis(on, 3);
    ExpectBothSignsOnEveryAxis(disc, 2);
}

}  // namespace
}  // namespace engine
