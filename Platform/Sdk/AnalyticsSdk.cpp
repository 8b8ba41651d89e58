#include "Sdk/AnalyticsSdk.h"

#include "Engine/Debug.h"
#include "Engine/RecentHistory.h"
#include "Engine/Trace.h"

namespace engine {

namespace {
RecentHistory<AnalyticsSdk::LoggedEvent>& Events() {
    static RecentHistory<AnalyticsSdk::LoggedEvent> events;
    return events;
}
}  // namespace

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

}  // namespace engine
