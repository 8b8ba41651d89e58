#include "Engine/Math/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

// mt19937's output for a seed is fixed by the C++ standard, unlike the distributions built on it,
// so every result below is derived from the raw 32-bit draws by hand.
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

std::uint32_t NextDraw() {
    return static_cast<std::uint32_t>(Generator()());
}

// Uniform in [0, count) for count in [1, 2^32]. Draws at or above the largest multiple of count are
// thrown away, because taking them modulo count would favour the small results.
std::uint32_t UniformBelow(std::uint64_t count) {
    constexpr std::uint64_t kDrawCount = std::uint64_t{1} << 32;
    const std::uint64_t acceptedLimit = kDrawCount - kDrawCount % count;
    std::uint64_t draw = 0;
    do {
        draw = NextDraw();
    } while (draw >= acceptedLimit);
    return static_cast<std::uint32_t>(draw % count);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    return max <= min ? min : RangeInclusive(min, max - 1);
}

int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    // Worked in 64 bits: the span of the full int range does not fit in an int.
    const std::int64_t low = min;
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - low + 1);
    return static_cast<int>(low + UniformBelow(count));
}

float Random::Range(float min, float max) {
    // std::lerp is exact at both ends and monotonic, so the result never strays outside the bounds.
    return std::lerp(min, max, value());
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by the largest makes 1 reachable.
    constexpr float kLargest24BitValue = 16777215.0f;
    return static_cast<float>(NextDraw() >> 8) / kLargest24BitValue;
}

Vector3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube keeps the spread uniform. Braced initialisers are evaluated
    // left to right, which keeps the order of draws, and so replays, fixed.
    Vector3 point;
    do {
        point = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    } while (point.sqrMagnitude() > 1.0f);
    return point;
}

Vector3 Random::onUnitSphere() {
    // Points very near the centre have no trustworthy direction, so they are drawn again.
    Vector3 point;
    do {
        point = insideUnitSphere();
    } while (point.sqrMagnitude() < 1e-6f);
    return point.normalized();
}

Vector2 Random::insideUnitCircle() {
    Vector2 point;
    do {
        point = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    } while (point.sqrMagnitude() > 1.0f);
    return point;
}

}  // namespace engine
