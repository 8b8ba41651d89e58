#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Objects/World.h"
#include "Tween/Tween.h"
#include "Tween/TweenState.h"

namespace engine {

// The running tweens of one world. Physics-stepped tweens advance in each fixed step just before the
// physics step; game-time and real-time tweens advance once a frame, after the delayed routines and
// before LateUpdate. Tweens run in the order they were made; one made while tweens advance (in a
// completion action) first moves on the next pass.
class TweenSystem final : public WorldSystem {
public:
    // Starts a tween on `target` (none for a generic tween until Tween::SetTarget).
    Tween Add(std::unique_ptr<TweenMotion> motion, float duration, const Object* target);

    // Stops the tweens of a target or with an id; with `complete` they jump to their end and report.
    void Kill(const Object& target, bool complete);
    void Kill(int id, bool complete);

    void BeforePhysicsStep(float step) override;
    void AfterRoutines() override;

private:
    void Advance(UpdateClock clock, float seconds);
    void KillWhere(const std::function<bool(const TweenState&)>& matches, bool complete);

    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
