/*
 * Turns a tween's eased progress into values: Begin reads the start through the getter and settles
 * the end points, then Apply computes the value for a progress and hands it to the setter. Apply
 * relies on what Begin stored, so Begin has to come first. Punches and shakes are worked out
 * beforehand as lists of offsets, which OffsetMotion then plays back.
 */
#include "Tween/TweenMotion.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Random.h"

namespace engine {

namespace {

float Interpolate(float from, float to, float t) {
    return Mathf::LerpUnclamped(from, to, t);
}
Vector2 Interpolate(const Vector2& from, const Vector2& to, float t) {
    return Vector2::LerpUnclamped(from, to, t);
}
Vector3 Interpolate(const Vector3& from, const Vector3& to, float t) {
    return Vector3::LerpUnclamped(from, to, t);
}
// Not clamped, so that back curves overshoot colours too.
Color Interpolate(const Color& from, const Color& to, float t) {
    return {Mathf::LerpUnclamped(from.r, to.r, t), Mathf::LerpUnclamped(from.g, to.g, t),
            Mathf::LerpUnclamped(from.b, to.b, t), Mathf::LerpUnclamped(from.a, to.a, t)};
}
Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float t) {
    return Quaternion::SlerpUnclamped(from, to, t);
}

// Serves float, Vector2 and Vector3; for Color and Quaternion the non-template overloads below are
// preferred.
template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}
Color Offset(const Color& start, const Color& by) {
    return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
}
// Turned by `by` on top of the start.
Quaternion Offset(const Quaternion& start, const Quaternion& by) {
    return start * by;
}

// The reverse of `previous`, turned by a random angle of up to `randomness` degrees.
Vector3 NextShakeDirection(const Vector3& previous, float randomness, bool planar) {
    const Vector3 reversed = -previous;
    // Turning about the z axis keeps a planar shake in its plane; otherwise the axis stands at
    // right angles to the direction, so the whole angle goes into changing it.
    const Vector3 axis = planar ? Vector3::forward() : Vector3::Cross(reversed, Random::onUnitSphere());
    return Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis) * reversed;
}

Vector3 FirstShakeDirection(bool planar) {
    if (!planar) return Random::onUnitSphere();
    const float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    return {Mathf::Cos(angle), Mathf::Sin(angle), 0.0f};
}

// How many evenly spaced swings `vibrato` a second make over `duration`.
int SwingCount(float duration, int vibrato, int atLeast) {
    // Half a second at 10 a second gives 5 swings; a very short duration falls back to `atLeast`.
    return std::max(atLeast, Mathf::RoundToInt(duration * static_cast<float>(vibrato)));
}

}  // namespace

template <TweenValue T>
void ValueMotion<T>::Begin(bool relative) {
    start_ = get_();
    // Overwrites the offset with the absolute end, so a second call would add the start again.
    if (relative) end_ = Offset(start_, end_);
}

template <TweenValue T>
void ValueMotion<T>::Apply(float progress) {
    set_(Interpolate(start_, end_, progress));
}

// The bodies live in this source file, so every type TweenValue allows needs its line here to
// link.
template class ValueMotion<float>;
template class ValueMotion<Vector2>;
template class ValueMotion<Vector3>;
template class ValueMotion<Color>;
template class ValueMotion<Quaternion>;

JumpMotion::JumpMotion(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& end, float height,
                       int jumps)
    : get_(std::move(get)), set_(std::move(set)), end_(end), height_(height), jumps_(jumps) {}

void JumpMotion::Begin(bool relative) {
    start_ = get_();
    if (relative) end_ = start_ + end_;
}

void JumpMotion::Apply(float progress) {
    // Where within the current hop the progress lies, 0 on take-off and 1 on landing.
    const float hops = Mathf::Clamp01(progress) * static_cast<float>(jumps_);
    const float hop = hops - std::floor(hops);
    // A parabola that is 0 at both ends and peaks at `height`: with 2 jumps, progress 0.25 gives
    // hop 0.5, and 4 * 0.5 * 0.5 = 1.
    const float rise = height_ * 4.0f * hop * (1.0f - hop);
    // Only the hop is clamped; an overshooting ease still carries the straight line past the end,
    // without a rise.
    set_(Vector3::LerpUnclamped(start_, end_, progress) + Vector3::up() * rise);
}

PathMotion::PathMotion(TweenGetter<Vector3> get, TweenSetter<Vector3> set, std::vector<Vector3> waypoints)
    : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)) {}

void PathMotion::Begin(bool relative) {
    const Vector3 start = get_();
    points_ = {start};
    distanceTo_ = {0.0f};
    for (const Vector3& waypoint : waypoints_) {
        // Relative waypoints each count from the start, not from the waypoint before.
        const Vector3 point = relative ? start + waypoint : waypoint;
        distanceTo_.push_back(distanceTo_.back() + Vector3::Distance(points_.back(), point));
        points_.push_back(point);
    }
}

void PathMotion::Apply(float progress) {
    // With distances 0, 2 and 6, progress 0.5 looks for 3, finds the segment from 2 to 6 and goes
    // a quarter of the way along it.
    const float distance = Mathf::Clamp01(progress) * distanceTo_.back();
    // The first point at least as far along as `distance` ends the segment we are on.
    const auto segmentEnd = std::lower_bound(distanceTo_.begin() + 1, distanceTo_.end(), distance);
    if (segmentEnd == distanceTo_.end()) {
        set_(points_.back());
        return;
    }
    const size_t to = static_cast<size_t>(segmentEnd - distanceTo_.begin());
    const float length = distanceTo_[to] - distanceTo_[to - 1];
    // A first waypoint equal to the start makes a segment of length 0; the test avoids dividing by
    // it.
    const float along = length > 0.0f ? (distance - distanceTo_[to - 1]) / length : 1.0f;
    set_(Vector3::Lerp(points_[to - 1], points_[to], along));
}

OffsetMotion::OffsetMotion(TweenGetter<Vector3> get, TweenSetter<Vector3> set, std::vector<Vector3> offsets)
    : get_(std::move(get)), set_(std::move(set)), offsets_(std::move(offsets)) {}

void OffsetMotion::Begin(bool /*relative*/) {
    start_ = get_();  // offsets count from the start either way
}

void OffsetMotion::Apply(float progress) {
    const float moments = Mathf::Clamp01(progress) * static_cast<float>(offsets_.size() - 1);
    // At progress 1 the index would be that of the last offset, which has no successor, so it
    // stops one short and the fraction becomes 1. This needs at least two offsets, which Punch and
    // Shake supply.
    const size_t from = std::min(static_cast<size_t>(moments), offsets_.size() - 2);
    const Vector3 offset =
        Vector3::Lerp(offsets_[from], offsets_[from + 1], moments - static_cast<float>(from));
    set_(start_ + offset);
}

std::vector<Vector3> OffsetMotion::Punch(const Vector3& punch, float duration, int vibrato,
                                         float elasticity) {
    const int swings = SwingCount(duration, vibrato, 2);
    std::vector<Vector3> offsets = {Vector3::zero()};
    for (int swing = 0; swing < swings; ++swing) {
        // Four swings at elasticity 1 scale `punch` by 1, -0.75, 0.5 and -0.25.
        const float fading = 1.0f - static_cast<float>(swing) / static_cast<float>(swings);
        const float side = swing % 2 == 0 ? 1.0f : -elasticity;
        offsets.push_back(punch * (fading * side));
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

std::vector<Vector3> OffsetMotion::Shake(float strength, float duration, int vibrato, float randomness,
                                         bool fadeOut, bool planar) {
    const int swings = SwingCount(duration, vibrato, 1);
    std::vector<Vector3> offsets = {Vector3::zero()};
    Vector3 direction = FirstShakeDirection(planar);
    for (int swing = 0; swing < swings; ++swing) {
        // Four fading swings at strength 8 reach 8, 6, 4 and 2.
        const float fading = fadeOut ? 1.0f - static_cast<float>(swing) / static_cast<float>(swings) : 1.0f;
        offsets.push_back(direction * (strength * fading));
        direction = NextShakeDirection(direction, randomness, planar);
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

}  // namespace engine
