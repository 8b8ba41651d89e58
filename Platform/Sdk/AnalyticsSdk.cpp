/*
 * Records named events in one process-wide history and reports each to the debug log and the
 * trace. The history and the collection flag are statics, so they outlive a change of World. The
 * dependency check does need a World, because its answer waits in a WorldSystem until that
 * system's Input runs.
 */
#include "Sdk/AnalyticsSdk.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/RecentHistory.h"
#include "Engine/Runtime/Trace.h"
#include "Sdk/SdkCallbacks.h"

namespace engine {

namespace {
RecentHistory<AnalyticsSdk::LoggedEvent>& Events() {
    static RecentHistory<AnalyticsSdk::LoggedEvent> events;
    return events;
}

bool gCollectionEnabled = false;

// The frame hook through which the dependency check answers.
class DependencyCheck final : public WorldSystem {
public:
    SdkCallbacks answers;
    void Input() override { answers.RunDue(); }
};
}  // namespace

// Searches in the order given, so the first of two equal names wins: with {a=1, a=2}, asking for a
// gives 1.
const AnalyticsSdk::Value& AnalyticsSdk::LoggedEvent::parameter(std::string_view wanted) const {
    const auto found = std::ranges::find(parameters, wanted, &Parameters::value_type::first);
    if (found == parameters.end()) throw std::out_of_range("no parameter " + std::string(wanted));
    return found->second;
}

void AnalyticsSdk::LogEvent(std::string_view name, Parameters parameters) {
    Events().Add({std::string(name), std::move(parameters)});
    Debug::Log("[Analytics SDK] event " + std::string(name));
    Trace::Line("analytics", name);
}

const std::vector<AnalyticsSdk::LoggedEvent>& AnalyticsSdk::events() {
    return Events().items();
}

void AnalyticsSdk::ClearEvents() {
    Events().Clear();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(bool available)> continuation) {
    Trace::Line("sdk", "analytics dependency check");
    // Without a world there is no frame hook to answer from, so the continuation is dropped and
    // never called.
    if (!World::exists()) return;
    // Even with a delay of 0.0 the continuation cannot run inside this call, since RunDue holds
    // back answers asked for in the current frame.
    World::current().System<DependencyCheck>().answers.After(0.0, [continuation = std::move(continuation)] {
        Trace::Line("sdk", "analytics dependencies available");
        if (continuation) continuation(true);
    });
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    gCollectionEnabled = enabled;
    Trace::Line("sdk", std::string("analytics collection ") + (enabled ? "on" : "off"));
}

bool AnalyticsSdk::analyticsCollectionEnabled() {
    return gCollectionEnabled;
}

}  // namespace engine
