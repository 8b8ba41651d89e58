#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Engine/Objects/Object.h"
#include "Engine/Objects/Ref.h"
#include "Tween/Tween.h"
#include "Tween/TweenMotion.h"

namespace engine {

// One running tween: its motion, its settings and how far it has got. The tween system owns it;
// handles see it only while it lives.
class TweenState {
public:
    TweenState(std::unique_ptr<TweenMotion> motion, float duration);

    struct Settings {
        Ease ease = Ease::Unset;
        int loops = 1;  // Tween::kEndless for ever
        LoopType loopType = LoopType::Restart;
        float delay = 0.0f;
        UpdateClock clock = UpdateClock::GameTime;
        std::optional<int> id;
        bool relative = false;
        std::function<void()> onComplete;
    };
    Settings settings;

    void SetTarget(const Object& target);
    const Object* target() const { return target_.get(); }
    bool IsTargetedAt(const Object& object) const { return target_.get() == &object; }

    // Moves the tween on by `seconds` of its clock, completing it after its last loop. A tween whose
    // target has been destroyed finishes silently, without touching the target.
    void Advance(double seconds);
    // Jumps to the end of the last loop and reports completion; an endless tween ends on its end value.
    void Complete();
    void Kill() { finished_ = true; }
    bool finished() const { return finished_; }

private:
    bool TargetGone() const { return hasTarget_ && !target_; }
    bool endless() const { return settings.loops == Tween::kEndless; }
    void Begin();
    float ProgressAt(double elapsed) const;
    float FinalProgress() const;
    void Finish();

    std::unique_ptr<TweenMotion> motion_;
    double duration_;
    Ref<const Object> target_;
    bool hasTarget_ = false;
    double waited_ = 0.0;   // of the delay
    double elapsed_ = 0.0;  // since the start, over every loop
    bool begun_ = false;
    bool finished_ = false;
};

}  // namespace engine
