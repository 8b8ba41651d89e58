#include "Sdk/AnalyticsSdk.h"

#include "Engine/Debug.h"
#include "Engine/Trace.h"

namespace engine {

namespace {
std::vector<AnalyticsSdk::LoggedEvent>& Events() {
    static std::vector<AnalyticsSdk::LoggedEvent> events;
    return events;
}
}  // namespace

void AnalyticsSdk::LogEvent(std::string_view name, Parameters parameters) {
    Events().push_back({std::string(name), std::move(parameters)});
    Debug::Log("[Analytics SDK] event " + std::string(name));
    Trace::Line("analytics", name);
}

const std::vector<AnalyticsSdk::LoggedEvent>& AnalyticsSdk::events() {
    return Events();
}

void AnalyticsSdk::ClearEvents() {
    Events().clear();
}

}  // namespace engine
