#include "Tween/TweenState.h"

#include <cmath>
#include <utility>

namespace engine {

TweenState::TweenState(std::unique_ptr<TweenMotion> motion, float duration)
    : motion_(std::move(motion)), duration_(duration) {}

void TweenState::SetTarget(const Object& target) {
    target_ = &target;
    hasTarget_ = true;
}

void TweenState::Advance(double seconds) {
    if (finished_) return;
    if (TargetGone()) {
        finished_ = true;
        return;
    }
    if (!begun_) {
        waited_ += seconds;
        if (waited_ < settings.delay) return;
        seconds = waited_ - settings.delay;
        Begin();
    }
    elapsed_ += seconds;
    if (!endless() && elapsed_ >= duration_ * settings.loops) {
        Finish();
        return;
    }
    motion_->Apply(ProgressAt(elapsed_));
}

void TweenState::Complete() {
    if (finished_) return;
    if (TargetGone()) {
        finished_ = true;
        return;
    }
    if (!begun_) Begin();
    Finish();
}

void TweenState::Begin() {
    begun_ = true;
    motion_->Begin(settings.relative);
}

float TweenState::ProgressAt(double elapsed) const {
    if (duration_ <= 0.0) return FinalProgress();
    const double loops = elapsed / duration_;
    const double loop = std::floor(loops);
    const auto withinLoop = static_cast<float>(loops - loop);
    const bool backwards = settings.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    return Evaluate(settings.ease, backwards ? 1.0f - withinLoop : withinLoop);
}

float TweenState::FinalProgress() const {
    if (endless()) return 1.0f;
    // A yoyo that plays an even number of times ends on its way back, at the start.
    const bool endsBackwards = settings.loopType == LoopType::Yoyo && settings.loops % 2 == 0;
    return endsBackwards ? 0.0f : 1.0f;
}

void TweenState::Finish() {
    motion_->Apply(FinalProgress());
    finished_ = true;
    // Taken out first: the action may start new tweens, or complete this one again, which now does nothing.
    if (auto action = std::exchange(settings.onComplete, nullptr)) action();
}

}  // namespace engine
