#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Stand-in for the analytics SDK: named events with string and number parameters. Every event is
// kept for tests and tools, logged and traced.
class AnalyticsSdk {
public:
    using Value = std::variant<std::string, double>;
    using Parameters = std::map<std::string, Value>;
    struct LoggedEvent {
        std::string name;
        Parameters parameters;
    };

    static void LogEvent(std::string_view name, Parameters parameters = {});
    static const std::vector<LoggedEvent>& events();
    static void ClearEvents();
};

}  // namespace engine
