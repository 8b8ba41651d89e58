/*
 * Implements the handle that configures a running tween: each setter locks the weak reference
 * through Live, writes into the shared state and returns the handle for chaining, so a call on an
 * ended tween has no effect.
 */
#include "Tween/Tween.h"

#include <string>

#include "Engine/Runtime/Debug.h"
#include "Tween/TweenState.h"

namespace engine {

std::shared_ptr<TweenState> Tween::Live() const {
    auto state = state_.lock();
    // A finished state can stay allocated until the tween system erases it, so a successful lock
    // alone does not mean that the tween runs.
    return state && !state->finished() ? state : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = Live()) state->settings.ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    auto state = Live();
    if (!state) return *this;
    // 0 and -2 are refused here, while -1 passes as endless.
    if (count < 1 && count != kEndless) {
        Debug::LogError("Tween::SetLoops: " + std::to_string(count) +
                            " loops is neither a positive count nor endless (-1); playing once",
                        state->target());
        count = 1;
    }
    state->settings.loops = count;
    state->settings.loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto state = Live();
    if (!state) return *this;
    // Negated so that NaN, which fails every ordered comparison, is refused along with negative
    // values.
    if (!(seconds >= 0.0f)) {
        Debug::LogError("Tween::SetDelay: a delay of " + std::to_string(seconds) +
                            " s is not a length of time; starting without one",
                        state->target());
        seconds = 0.0f;
    }
    state->settings.delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(UpdateClock clock) {
    if (auto state = Live()) state->settings.clock = clock;
    return *this;
}

Tween& Tween::SetId(int id) {
    if (auto state = Live()) state->settings.id = id;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (auto state = Live()) state->SetTarget(target);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Read once, when the motion begins; setting it later changes nothing.
    if (auto state = Live()) state->settings.relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto state = Live()) state->settings.onComplete = std::move(action);
    return *this;
}

}  // namespace engine
