/*
 * Builds and starts tweens, and ends them by target or id. A starting function wraps the animated
 * value in a getter and a setter, puts them in a motion and passes that to Start, which hands it
 * to the current world's TweenSystem. Transform functions use Property pairs that look the
 * transform up again on every access, and make it the tween's target; the getter and setter
 * functions have no target. Counts and durations out of range are reported and replaced, while a
 * missing world, accessor or waypoint list yields an empty handle.
 */
#include "Tween/Tweens.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Math/Mathf.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Tween/TweenMotion.h"
#include "Tween/TweenSystem.h"

namespace engine {

namespace {

void ReportError(std::string_view operation, const std::string& problem, const Object* target) {
    Debug::LogError("Tweens::" + std::string(operation) + ": " + problem, target);
}

TweenSystem* RunningSystem(std::string_view operation) {
    if (World::exists()) return &World::current().System<TweenSystem>();
    ReportError(operation, "no world is running, so there is nothing to tween in", nullptr);
    return nullptr;
}

// Every tween in this file is started here. Without a world the motion is dropped along with its
// getter and setter, and the returned handle refers to no tween.
Tween Start(std::string_view operation, std::unique_ptr<TweenMotion> motion, float duration,
            const Object* target) {
    TweenSystem* system = RunningSystem(operation);
    if (!system) return {};
    // Also catches NaN. A duration of 0 is legal: the first pass after the delay applies the final
    // value and completes, unless the tween is endless.
    if (!(duration >= 0.0f)) {
        ReportError(
            operation,
            "a duration of " + std::to_string(duration) + " s is not a length of time; ending at once",
            target);
        duration = 0.0f;
    }
    return system->Add(std::move(motion), duration, target);
}

// Must run before the functions are moved from. An empty std::function would throw
// std::bad_function_call once the motion called it; with both missing, only the getter is
// reported.
template <class T>
bool HasAccess(std::string_view operation, const TweenGetter<T>& get, const TweenSetter<T>& set) {
    if (get && set) return true;
    ReportError(operation,
                get ? "no setter given; nothing is tweened" : "no getter given; nothing is tweened", nullptr);
    return false;
}

int CheckedVibrato(std::string_view operation, int vibrato, const Object* target) {
    if (vibrato >= 1) return vibrato;
    ReportError(operation, "a vibrato of " + std::to_string(vibrato) + " is not a positive count; using 1",
                target);
    return 1;
}

// A value of a transform, read and written for as long as the transform lives.
template <class T>
struct Property {
    TweenGetter<T> get;
    TweenSetter<T> set;
};

template <class T, class Read, class Write>
Property<T> PropertyOf(Transform& transform, Read read, Write write) {
    // Both closures hold a Ref because they outlive this call. The tween's own target check does
    // not cover every case: after SetTarget names another object, the transform can be destroyed
    // while the tween runs, and then reads give T{} and writes are dropped.
    const Ref<Transform> ref(transform);
    return {[ref, read]() -> T {
                const Transform* live = ref.get();
                return live ? read(*live) : T{};
            },
            [ref, write](const T& value) {
                if (Transform* live = ref.get()) write(*live, value);
            }};
}

Property<Vector3> WorldPosition(Transform& transform) {
    return PropertyOf<Vector3>(
        transform, [](const Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& value) { t.SetPosition(value); });
}

Property<Vector3> LocalPosition(Transform& transform) {
    return PropertyOf<Vector3>(
        transform, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& value) { t.SetLocalPosition(value); });
}

Property<Vector3> LocalScale(Transform& transform) {
    return PropertyOf<Vector3>(
        transform, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& value) { t.SetLocalScale(value); });
}

Property<float> LocalScaleAxis(Transform& transform, int axis) {
    return PropertyOf<float>(
        transform, [axis](const Transform& t) { return t.localScale()[axis]; },
        [axis](Transform& t, const float& value) {
            // The whole scale is read again on each write and one axis replaced, so tweens of
            // different axes can overlap: from (1, 1, 1), ScaleX to 2 and ScaleY to 3 end at (2,
            // 3, 1).
            Vector3 scale = t.localScale();
            scale[axis] = value;
            t.SetLocalScale(scale);
        });
}

Property<Quaternion> WorldRotation(Transform& transform) {
    return PropertyOf<Quaternion>(
        transform, [](const Transform& t) { return t.rotation(); },
        [](Transform& t, const Quaternion& value) { t.SetRotation(value); });
}

Property<Vector3> WorldEulerAngles(Transform& transform) {
    return PropertyOf<Vector3>(
        transform, [](const Transform& t) { return t.eulerAngles(); },
        [](Transform& t, const Vector3& value) { t.SetEulerAngles(value); });
}

Property<Vector3> LocalEulerAngles(Transform& transform) {
    return PropertyOf<Vector3>(
        transform, [](const Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, const Vector3& value) { t.SetLocalEulerAngles(value); });
}

template <class T>
Tween StartValue(std::string_view operation, Property<T> property, const T& end, float duration,
                 const Object* target) {
    return Start(operation,
                 std::make_unique<ValueMotion<T>>(std::move(property.get), std::move(property.set), end),
                 duration, target);
}

Tween StartScaleAxis(std::string_view operation, Transform& transform, int axis, float end, float duration) {
    return StartValue(operation, LocalScaleAxis(transform, axis), end, duration, &transform);
}

Tween StartJump(std::string_view operation, Property<Vector3> position, const Vector3& end, float height,
                int jumps, float duration, const Object* target) {
    // JumpMotion multiplies the progress by this count, so 0 would slide to the end without a hop.
    if (jumps < 1) {
        ReportError(operation, std::to_string(jumps) + " jumps is not a positive count; jumping once",
                    target);
        jumps = 1;
    }
    return Start(
        operation,
        std::make_unique<JumpMotion>(std::move(position.get), std::move(position.set), end, height, jumps),
        duration, target);
}

Tween StartShake(std::string_view operation, Property<Vector3> value, float duration, float strength,
                 int vibrato, float randomness, bool fadeOut, bool planar, const Object* target) {
    vibrato = CheckedVibrato(operation, vibrato, target);
    // The whole shake is drawn at random now, not when the delay ends, so every loop repeats the
    // same offsets.
    auto offsets = OffsetMotion::Shake(strength, duration, vibrato, randomness, fadeOut, planar);
    return Start(
        operation,
        std::make_unique<OffsetMotion>(std::move(value.get), std::move(value.set), std::move(offsets)),
        duration, target);
}

}  // namespace

Tween Tweens::Move(Transform& transform, const Vector3& end, float duration) {
    return StartValue("Move", WorldPosition(transform), end, duration, &transform);
}

Tween Tweens::MoveLocal(Transform& transform, const Vector3& end, float duration) {
    return StartValue("MoveLocal", LocalPosition(transform), end, duration, &transform);
}

Tween Tweens::Rotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    // Angles are interpolated as plain numbers here, so going from 0 to 720 about one axis makes
    // two full turns.
    if (mode == RotateMode::FastBeyond360)
        return StartValue("Rotate", WorldEulerAngles(transform), endEuler, duration, &transform);
    // Any other mode takes the short way to the final orientation: from 0, an end of 270 about one
    // axis turns 90 degrees backwards, and 360 does not turn at all.
    return StartValue("Rotate", WorldRotation(transform), Quaternion::Euler(endEuler), duration, &transform);
}

Tween Tweens::Scale(Transform& transform, const Vector3& end, float duration) {
    return StartValue("Scale", LocalScale(transform), end, duration, &transform);
}

Tween Tweens::Scale(Transform& transform, float end, float duration) {
    // SetRelative adds the value to each axis and does not multiply: a scale of 1 with an end of
    // 0.5 goes to 1.5.
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tweens::ScaleX(Transform& transform, float end, float duration) {
    return StartScaleAxis("ScaleX", transform, 0, end, duration);
}

Tween Tweens::ScaleY(Transform& transform, float end, float duration) {
    return StartScaleAxis("ScaleY", transform, 1, end, duration);
}

Tween Tweens::ScaleZ(Transform& transform, float end, float duration) {
    return StartScaleAxis("ScaleZ", transform, 2, end, duration);
}

Tween Tweens::Jump(Transform& transform, const Vector3& end, float height, int jumps, float duration) {
    return StartJump("Jump", WorldPosition(transform), end, height, jumps, duration, &transform);
}

// There is no target here, so destroying the value's owner does not end the tween unless
// Tween::SetTarget names it.
Tween Tweens::Jump(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& end, float height,
                   int jumps, float duration) {
    if (!HasAccess("Jump", get, set)) return {};
    return StartJump("Jump", {std::move(get), std::move(set)}, end, height, jumps, duration, nullptr);
}

// `waypoints` leaves out the starting position, which PathMotion reads and puts first when the
// tween begins.
Tween Tweens::Path(Transform& transform, std::vector<Vector3> waypoints, float duration) {
    if (waypoints.empty()) {
        ReportError("Path", "no waypoints given; nothing is tweened", &transform);
        return {};
    }
    auto position = WorldPosition(transform);
    return Start(
        "Path",
        std::make_unique<PathMotion>(std::move(position.get), std::move(position.set), std::move(waypoints)),
        duration, &transform);
}

Tween Tweens::PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                         float elasticity) {
    vibrato = CheckedVibrato("PunchScale", vibrato, &transform);
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        ReportError("PunchScale",
                    "an elasticity of " + std::to_string(elasticity) + " is outside 0 to 1; clamping",
                    &transform);
        elasticity = Mathf::Clamp01(elasticity);
    }
    // The punch is added to the scale: (0.2, 0.2, 0.2) on a uniform scale of 1 first swings to 1.2
    // on each axis.
    auto scale = LocalScale(transform);
    return Start("PunchScale",
                 std::make_unique<OffsetMotion>(std::move(scale.get), std::move(scale.set),
                                                OffsetMotion::Punch(punch, duration, vibrato, elasticity)),
                 duration, &transform);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    // The offsets go onto the three local Euler angles, so `strength` is in degrees and bounds the
    // length of the three together.
    return StartShake("ShakeRotation", LocalEulerAngles(transform), duration, strength, vibrato, randomness,
                      fadeOut, false, &transform);
}

Tween Tweens::Shake(TweenGetter<Vector2> get, TweenSetter<Vector2> set, float duration, float strength,
                    int vibrato, float randomness, bool fadeOut) {
    if (!HasAccess("Shake", get, set)) return {};
    // OffsetMotion works on Vector3 only, so the value is widened for it and narrowed on the way
    // back; the planar shake adds nothing to z.
    Property<Vector3> inPlane{[get = std::move(get)]() -> Vector3 { return get(); },
                              [set = std::move(set)](const Vector3& value) { set(value); }};
    return StartShake("Shake", std::move(inPlane), duration, strength, vibrato, randomness, fadeOut, true,
                      nullptr);
}

// std::type_identity_t keeps the accessors out of template deduction, so `T` comes from `end` and
// plain lambdas can be passed.
template <GenericTweenValue T>
Tween Tweens::To(TweenGetter<std::type_identity_t<T>> get, TweenSetter<std::type_identity_t<T>> set,
                 const T& end, float duration) {
    if (!HasAccess("To", get, set)) return {};
    return StartValue<T>("To", {std::move(get), std::move(set)}, end, duration, nullptr);
}

// The definition above sits in this source file, so each supported type needs a line here; a new
// one must also be allowed by TweenValue and instantiated for ValueMotion.
template Tween Tweens::To<float>(TweenGetter<float>, TweenSetter<float>, const float&, float);
template Tween Tweens::To<Vector2>(TweenGetter<Vector2>, TweenSetter<Vector2>, const Vector2&, float);
template Tween Tweens::To<Vector3>(TweenGetter<Vector3>, TweenSetter<Vector3>, const Vector3&, float);
template Tween Tweens::To<Color>(TweenGetter<Color>, TweenSetter<Color>, const Color&, float);

Tween Tweens::Fade(TweenGetter<Color> get, TweenSetter<Color> set, float alpha, float duration) {
    if (!HasAccess("Fade", get, set)) return {};
    // `get` is copied into both closures because a write needs it too: the colour is read afresh
    // and only its alpha replaced, so a change of red, green or blue made while the fade runs is
    // kept.
    Property<float> alphaOnly{[get]() { return get().a; },
                              [get, set](const float& value) {
                                  Color color = get();
                                  color.a = value;
                                  set(color);
                              }};
    return StartValue("Fade", std::move(alphaOnly), alpha, duration, nullptr);
}

void Tweens::Kill(const Object& target, bool complete) {
    if (TweenSystem* system = RunningSystem("Kill")) system->Kill(target, complete);
}

void Tweens::Kill(int id, bool complete) {
    if (TweenSystem* system = RunningSystem("Kill")) system->Kill(id, complete);
}

// Applies the final values and runs the completion actions, where a plain kill leaves each value
// as it stands.
void Tweens::Complete(int id) {
    Kill(id, true);
}

}  // namespace engine
