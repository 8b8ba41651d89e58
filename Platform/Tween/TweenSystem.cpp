/*
 * Drives a world's tweens: Add stores shared states and hands out weak handles, the two engine
 * hooks move the states whose clock matches, and finished states are erased only at the end of a
 * pass.
 */
#include "Tween/TweenSystem.h"

#include <utility>

#include "Engine/Objects/Time.h"

namespace engine {

Tween TweenSystem::Add(std::unique_ptr<TweenMotion> motion, float duration, const Object* target) {
    auto state = std::make_shared<TweenState>(std::move(motion), duration);
    if (target) state->SetTarget(*target);
    tweens_.push_back(state);
    return Tween(state);
}

void TweenSystem::Kill(const Object& target, bool complete) {
    KillWhere([&target](const TweenState& tween) { return tween.IsTargetedAt(target); }, complete);
}

void TweenSystem::Kill(int id, bool complete) {
    // An unset id is an empty optional and equals no int, so tweens without one are not matched.
    KillWhere([id](const TweenState& tween) { return tween.settings.id == id; }, complete);
}

void TweenSystem::BeforePhysicsStep(float step) {
    Advance(UpdateClock::PhysicsStep, step);
}

void TweenSystem::AfterRoutines() {
    Advance(UpdateClock::GameTime, Time::deltaTime());
    Advance(UpdateClock::RealTime, Time::unscaledDeltaTime());
}

void TweenSystem::Advance(UpdateClock clock, float seconds) {
    // By index and up to the count at the start: completion actions may add tweens as we go.
    const size_t running = tweens_.size();
    for (size_t i = 0; i < running; ++i) {
        // Copied, not referenced: a completion action that adds a tween can reallocate the vector.
        const std::shared_ptr<TweenState> tween = tweens_[i];
        if (tween->settings.clock == clock) tween->Advance(seconds);
    }
    // Killed tweens stay in the list until here, whichever clock this pass serves.
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished(); });
}

void TweenSystem::KillWhere(const std::function<bool(const TweenState&)>& matches, bool complete) {
    // Matched first: completing runs actions that may start or kill other tweens.
    std::vector<std::shared_ptr<TweenState>> matched;
    for (const auto& tween : tweens_) {
        if (!tween->finished() && matches(*tween)) matched.push_back(tween);
    }
    // An earlier action may already have ended a later match; Complete then returns without
    // running anything.
    for (const auto& tween : matched) {
        if (complete)
            tween->Complete();
        else
            tween->Kill();
    }
}

}  // namespace engine
