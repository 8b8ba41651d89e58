#pragma once

#include <concepts>
#include <type_traits>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Transform.h"
#include "Tween/Tween.h"

namespace engine {

// How a rotation tween turns: the short way to the end rotation, or through the Euler angles
// themselves, so that an end of (0, 360, 0) from (0, 0, 0) is one full turn.
enum class RotateMode { Fast, FastBeyond360 };

// The values that Tweens::To drives.
template <class T>
concept GenericTweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

// Starts tweens in the current world. Each runs in game time with the default ease (OutQuad) and
// plays once unless its handle says otherwise; its start value is read when it starts. Tweens of a
// transform have it as their target: they die silently when it is destroyed and Kill finds them by
// it. Durations are in seconds of the tween's clock.
class Tweens {
public:
    Tweens() = delete;

    static Tween Move(Transform& transform, const Vector3& end, float duration);
    static Tween MoveLocal(Transform& transform, const Vector3& end, float duration);
    // To the world rotation with these Euler angles in degrees.
    static Tween Rotate(Transform& transform, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform& transform, const Vector3& end, float duration);  // the local scale
    static Tween Scale(Transform& transform, float end, float duration);           // on every axis
    // One axis of the local scale; the other two stay free for other tweens.
    static Tween ScaleX(Transform& transform, float end, float duration);
    static Tween ScaleY(Transform& transform, float end, float duration);
    static Tween ScaleZ(Transform& transform, float end, float duration);

    // To the world position `end` in `jumps` hops, each rising `height` above the straight line.
    static Tween Jump(Transform& transform, const Vector3& end, float height, int jumps, float duration);
    // The same jump of a position read and written through a getter and a setter. The physics code
    // wraps it for a rigid body's jump: its setter moves the body, it sets the body as the target and
    // the caller steps it with UpdateClock::PhysicsStep.
    static Tween Jump(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& end, float height,
                      int jumps, float duration);
    // Along straight segments from the world position through each waypoint, at an even speed.
    static Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration);

    // The local scale swings out by `punch` and back, `vibrato` swings a second, overshooting the
    // start on the way back by `elasticity` (0 to 1) of each swing, and ends where it began.
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                            float elasticity);
    // The local rotation shakes by up to `strength` degrees, `vibrato` times a second, each shake
    // turned away from the reverse of the last by up to `randomness` degrees, fading out if asked.
    static Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut);
    // The same shake of a point in the plane (a rectangle's anchored position), by up to `strength`.
    static Tween Shake(TweenGetter<Vector2> get, TweenSetter<Vector2> set, float duration, float strength,
                       int vibrato, float randomness, bool fadeOut);

    // Any value read and written through a getter and a setter: a float (an image's fill, a
    // gauge), a point (an anchored position), a colour. The type comes from `end`.
    template <GenericTweenValue T>
    static Tween To(TweenGetter<std::type_identity_t<T>> get, TweenSetter<std::type_identity_t<T>> set,
                    const T& end, float duration);
    // Only the alpha of a colour; red, green and blue are left as they are at each step.
    static Tween Fade(TweenGetter<Color> get, TweenSetter<Color> set, float alpha, float duration);

    // Stops every tween of `target` (without completing them unless asked: no completion actions).
    static void Kill(const Object& target, bool complete = false);
    // Stops every tween with this id.
    static void Kill(int id, bool complete = false);
    // Jumps every tween with this id to its end and runs its completion action once.
    static void Complete(int id);
};

}  // namespace engine
