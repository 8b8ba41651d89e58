/*
 * Holds delayed callbacks, stamped with a due time and the asking frame, until the owner calls
 * RunDue, and offers the random draws the SDKs use for outcomes and delays.
 */
#include "Sdk/SdkCallbacks.h"

#include <utility>

#include "Engine/Math/Random.h"
#include "Engine/Objects/Time.h"

namespace engine {

void SdkCallbacks::After(double realSeconds, std::function<void()> answer) {
    pending_.push_back({Time::unscaledTime() + realSeconds, Time::frameCount(), std::move(answer)});
}

void SdkCallbacks::RunDue() {
    const double now = Time::unscaledTime();
    const std::uint64_t frame = Time::frameCount();
    std::vector<std::function<void()>> due;
    // Due answers are moved out before any runs, so one that calls After can grow pending_ without
    // disturbing this pass. An answer asked for in frame 10 with no delay is skipped in frame 10
    // and runs in 11.
    std::erase_if(pending_, [&](Pending& pending) {
        if (pending.due > now || pending.askedInFrame == frame) return false;
        due.push_back(std::move(pending.answer));
        return true;
    });
    // An answer may ask for more; those wait for a later frame.
    for (auto& answer : due) answer();
}

bool SdkCallbacks::Chance(float rate) {
    if (rate <= 0.0f) return false;
    if (rate >= 1.0f) return true;
    return Random::value() < rate;
}

double SdkCallbacks::Between(double min, double max) {
    return min >= max ? min : Random::Range(static_cast<float>(min), static_cast<float>(max));
}

}  // namespace engine
