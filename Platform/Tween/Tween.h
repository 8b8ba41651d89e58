#pragma once

#include <functional>
#include <memory>

#include "Tween/Ease.h"

namespace engine {

class Object;
class TweenState;

// What a tween reads and writes when it drives a value that is not a transform's (a rectangle's
// anchored position, an image's colour or fill, a rigid body's position, a plain float).
template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;

// How a tween plays its loops after the first: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

// Which clock moves a tween: game time (slowed and stopped by the time scale), real time, or the
// fixed physics step (advanced only when a fixed step runs, just before the physics step).
enum class UpdateClock { GameTime, RealTime, PhysicsStep };

// A handle to a running tween, returned by the Tweens functions. The setters chain and apply to the
// tween as long as it runs; once it has finished or been killed they do nothing. Copies refer to the
// same tween.
class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;  // no tween: every setter does nothing
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);  // Unset (the default) is OutQuad
    // `count` plays in all (1 by default); kEndless loops for ever and completes only when told to.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds on the tween's clock before it starts; it reads its start value only then.
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(UpdateClock clock);  // GameTime by default
    Tween& SetId(int id);                 // for Tweens::Kill and Tweens::Complete by id
    // The object whose destruction ends the tween silently and by which Tweens::Kill finds it.
    // Tweens of a transform have it as their target already; generic tweens have none until set.
    Tween& SetTarget(const Object& target);
    // End values count from the start value (a move by, a turn by) instead of being absolute.
    Tween& SetRelative(bool relative = true);
    // Runs once when the last loop ends or the tween is completed; never when it is killed or its
    // target is destroyed.
    Tween& OnComplete(std::function<void()> action);

    bool IsActive() const;  // still running (or waiting for its delay)

private:
    std::shared_ptr<TweenState> Live() const;

    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
