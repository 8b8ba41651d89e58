#include "Sdk/SdkCallbacks.h"

#include <algorithm>
#include <utility>

#include "Engine/Random.h"
#include "Engine/Time.h"

namespace engine {

void SdkCallbacks::After(float delaySeconds, std::function<void()> callback) {
    if (!callback || !World::exists()) return;
    auto& self = World::current().System<SdkCallbacks>();
    self.pending_.push_back({Time::realtimeSinceStartup() + std::max(delaySeconds, 0.0f), Time::frameCount(),
                             self.nextOrder_++, std::move(callback)});
}

float SdkCallbacks::Delay(float minSeconds, float maxSeconds) {
    return Random::Range(minSeconds, maxSeconds);
}

void SdkCallbacks::Input() {
    const double now = Time::realtimeSinceStartup();
    const std::uint64_t frame = Time::frameCount();
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > now || p.askedInFrame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    std::ranges::sort(due, [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // A callback may ask for another one; that one waits for its own frame.
    for (auto& p : due) p.callback();
}

}  // namespace engine
