#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One line per notable event on standard output when tracing is on, as
// "<game time in seconds, three decimals> <category> <text>", so that scripts can read a run.
class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void Enable(bool on);
    static bool enabled();
    // Only lines of these categories are written; none named: every category.
    static void Only(std::vector<std::string> categories);
    static void Line(std::string_view category, std::string_view text);
    // Replaces the standard-output sink (tests); returns the previous one.
    static Sink SetSink(Sink sink);
    // The game time a line is stamped with. The object model, which stands above this room, fills
    // it in; without it every line reads 0.
    using Clock = double (*)();
    static void SetClock(Clock clock);
};

}  // namespace engine
