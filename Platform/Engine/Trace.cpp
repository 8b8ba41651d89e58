/*
 * Writes lines of time, category and text to a replaceable sink, standard output at first, while
 * tracing is on.
 */
#include "Engine/Trace.h"

#include <cstdio>
#include <iostream>
#include <utility>

#include "Engine/Time.h"
#include "Engine/World.h"

namespace engine {

namespace {
struct TraceState {
    bool enabled = false;
    Trace::Sink sink = [](const std::string& line) { std::cout << line << std::endl; };
};
// Built on the first call, so tracing also works from another file's static initialisers.
TraceState& State() {
    static TraceState state;
    return state;
}
}  // namespace

void Trace::Enable(bool on) {
    State().enabled = on;
}
bool Trace::enabled() {
    return State().enabled;
}

void Trace::Line(std::string_view category, std::string_view text) {
    if (!State().enabled) return;
    char stamp[32];
    // Without a world the stamp is 0.000.
    std::snprintf(stamp, sizeof stamp, "%.3f", World::exists() ? Time::time() : 0.0);
    State().sink(std::string(stamp) + " " + std::string(category) + " " + std::string(text));
}

// Returns the old sink so that a caller can put it back.
Trace::Sink Trace::SetSink(Sink sink) {
    return std::exchange(State().sink, std::move(sink));
}

}  // namespace engine
