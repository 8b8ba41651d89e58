/*
 * Filters, stamps and delivers trace lines, with the switch, category filter, sink and clock held
 * in one state shared by all calls. A line is checked against the switch and the filter before it
 * is formatted, then goes to the sink. The default sink turns the switch off itself when its
 * stream fails.
 */
#include "Engine/Runtime/Trace.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <set>
#include <utility>

#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {
void WriteToStandardOutput(const std::string& line);

struct TraceState {
    bool enabled = false;
    // The transparent comparison lets Line look up a string_view without building a string.
    std::set<std::string, std::less<>> only;  // empty: every category
    Trace::Sink sink = WriteToStandardOutput;
    Trace::Clock clock = nullptr;
};
TraceState& State() {
    static TraceState state;
    return state;
}

void WriteToStandardOutput(const std::string& line) {
    std::cout << line << std::endl;
    if (std::cout) return;
    // Its reader has gone (the other end of a pipe closed): the rest of the run goes untraced.
    State().enabled = false;
    Debug::LogWarning("Trace: standard output can no longer be written; tracing stops");
}
}  // namespace

void Trace::Enable(bool on) {
    State().enabled = on;
}
bool Trace::enabled() {
    return State().enabled;
}

void Trace::Only(std::vector<std::string> categories) {
    // An empty list clears the filter, which lets every category through again.
    State().only = {std::make_move_iterator(categories.begin()), std::make_move_iterator(categories.end())};
}

void Trace::Line(std::string_view category, std::string_view text) {
    if (!State().enabled || (!State().only.empty() && !State().only.contains(category))) return;
    char stamp[32];
    // A clock value of 1.5 is stamped "1.500".
    std::snprintf(stamp, sizeof stamp, "%.3f", State().clock ? State().clock() : 0.0);
    State().sink(std::string(stamp) + " " + std::string(category) + " " + std::string(text));
}

Trace::Sink Trace::SetSink(Sink sink) {
    return std::exchange(State().sink, std::move(sink));
}

void Trace::SetClock(Clock clock) {
    State().clock = clock;
}

}  // namespace engine
