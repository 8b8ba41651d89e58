#pragma once

#include <concepts>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Tween/Tween.h"

namespace engine {

// What a tween animates: it reads its start when the tween starts and writes the value for each
// eased progress, 0 at the start and 1 at the end (back curves go a little beyond both).
class TweenMotion {
public:
    virtual ~TweenMotion() = default;
    // With `relative`, the end values are offsets from the start that was just read.
    virtual void Begin(bool relative) = 0;
    virtual void Apply(float progress) = 0;
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Color> || std::same_as<T, Quaternion>;

// From the start value straight to the end value; quaternions turn the short way round.
template <TweenValue T>
class ValueMotion final : public TweenMotion {
public:
    ValueMotion(TweenGetter<T> get, TweenSetter<T> set, const T& end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Begin(bool relative) override;
    void Apply(float progress) override;

private:
    TweenGetter<T> get_;
    TweenSetter<T> set_;
    T start_{};
    T end_;
};

// Towards the end position in `jumps` equal hops that rise `height` above the straight line.
class JumpMotion final : public TweenMotion {
public:
    JumpMotion(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& end, float height,
               int jumps);
    void Begin(bool relative) override;
    void Apply(float progress) override;

private:
    TweenGetter<Vector3> get_;
    TweenSetter<Vector3> set_;
    Vector3 start_;
    Vector3 end_;
    float height_;
    int jumps_;
};

// Along straight segments from the start through every waypoint at an even speed.
class PathMotion final : public TweenMotion {
public:
    PathMotion(TweenGetter<Vector3> get, TweenSetter<Vector3> set, std::vector<Vector3> waypoints);
    void Begin(bool relative) override;
    void Apply(float progress) override;

private:
    TweenGetter<Vector3> get_;
    TweenSetter<Vector3> set_;
    std::vector<Vector3> waypoints_;
    std::vector<Vector3> points_;    // the start, then the waypoints
    std::vector<float> distanceTo_;  // along the path to each point
};

// Offsets from the start value at evenly spaced moments, joined by straight lines; the first and
// the last are zero, so the value ends where it began (punches and shakes).
class OffsetMotion final : public TweenMotion {
public:
    OffsetMotion(TweenGetter<Vector3> get, TweenSetter<Vector3> set, std::vector<Vector3> offsets);
    void Begin(bool relative) override;
    void Apply(float progress) override;

    // Swings out along `punch`, back beyond the start by `elasticity` (0 to 1) of the swing, and so
    // on, `vibrato` swings a second (at least two), each smaller than the last.
    static std::vector<Vector3> Punch(const Vector3& punch, float duration, int vibrato, float elasticity);
    // `vibrato` random offsets a second of up to `strength` each, every one turned away from the
    // reverse of the one before by up to `randomness` degrees; `planar` keeps them in the x-y plane.
    static std::vector<Vector3> Shake(float strength, float duration, int vibrato, float randomness,
                                      bool fadeOut, bool planar);

private:
    TweenGetter<Vector3> get_;
    TweenSetter<Vector3> set_;
    std::vector<Vector3> offsets_;
    Vector3 start_;
};

}  // namespace engine
