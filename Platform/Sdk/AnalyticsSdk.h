#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Stand-in for the analytics SDK: named events with string and number parameters, its dependency
// check (answered on a later frame) and its collection switch. Every event is kept for tests and
// tools, logged and traced.
class AnalyticsSdk {
public:
    using Value = std::variant<std::string, double>;
    // In the order the caller gives them, as they reach the analytics back end.
    using Parameters = std::vector<std::pair<std::string, Value>>;
    struct LoggedEvent {
        std::string name;
        Parameters parameters;
        // The value of the parameter `name`; throws std::out_of_range when there is none.
        const Value& parameter(std::string_view name) const;
    };

    static void LogEvent(std::string_view name, Parameters parameters = {});
    static const std::vector<LoggedEvent>& events();
    static void ClearEvents();

    // Always finds its dependencies available; `continuation` gets true on a later frame.
    static void CheckAndFixDependenciesAsync(std::function<void(bool available)> continuation);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool analyticsCollectionEnabled();
};

}  // namespace engine
