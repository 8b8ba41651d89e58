#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

// Scalar helpers for gameplay code. Trigonometry works in radians, like the C library; everything that
// speaks about angles as gameplay values (DeltaAngle, LerpAngle) works in degrees.
struct Mathf {
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not a tolerance: use Approximately to compare results of arithmetic.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    // Zero counts as positive, so the result can always be used as a multiplier.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float value) { return std::sqrt(value); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Halfway values go to the even neighbour (2.5 -> 2, 3.5 -> 4), so rounding many values has no bias.
    static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
    static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

    // Where value lies between a and b, as a fraction clamped to [0, 1]; 0 when the range is empty.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a == b ? 0.0f : Clamp01((value - a) / (b - a));
    }

    // Steps current towards target by at most maxDelta, never overshooting.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // True when a and b differ by no more than float rounding would explain at their magnitude.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Wraps t into [0, length), also for negative t (unlike fmod).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }

    // Bounces t back and forth between 0 and length.
    static float PingPong(float t, float length) {
        const float wrapped = Repeat(t, length * 2.0f);
        return length - Abs(wrapped - length);
    }

    // Interpolates with zero slope at both ends, so motion eases in and out.
    static constexpr float SmoothStep(float from, float to, float t) {
        const float s = Clamp01(t);
        const float eased = s * s * (3.0f - 2.0f * s);
        return LerpUnclamped(from, to, eased);
    }

    // The shortest signed turn in degrees from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        const float delta = Repeat(target - current, 360.0f);
        return delta > 180.0f ? delta - 360.0f : delta;
    }

    // Lerp for angles in degrees, turning the short way round across 0/360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
};

}  // namespace engine
