/*
 * Puts a level word before each message, adds the context's name when there is a namer, and hands
 * the line to the one current sink. That sink is standard error until replaced; LogCapture
 * installs one that collects lines and later puts the earlier one back.
 */
#include "Engine/Runtime/Debug.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine {

namespace {
void WriteToStandardError(LogLevel, const std::string& line) {
    std::cerr << line << '\n';
}
Debug::Sink& CurrentSink() {
    static Debug::Sink sink = WriteToStandardError;
    return sink;
}
Debug::ContextNamer& CurrentNamer() {
    // While this is null, a message's context is left out of the line.
    static Debug::ContextNamer namer = nullptr;
    return namer;
}
// The words must hold no space, because LogCapture cuts each line at its first space to recover
// the message.
const char* LevelWord(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "INFO";
}
}  // namespace

void Debug::Log(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

Debug::Sink Debug::SetSink(Sink sink) {
    // Returns the old sink so that the caller can restore it.
    return std::exchange(CurrentSink(), std::move(sink));
}

void Debug::SetContextNamer(ContextNamer namer) {
    CurrentNamer() = namer;
}

void Debug::Write(LogLevel level, std::string_view message, const Object* context) {
    std::string line = std::string(LevelWord(level)) + " " + std::string(message);
    if (context && CurrentNamer()) line += " (" + CurrentNamer()(*context) + ")";
    CurrentSink()(level, line);
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at its address while installed.
    previous_ = Debug::SetSink([this](LogLevel level, const std::string& line) {
        // Keep the message without the level word, as the code wrote it.
        lines_.push_back({level, line.substr(line.find(' ') + 1)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or a sink of an ended one would be restored.
    Debug::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::ranges::any_of(
        lines_, [&](const Line& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences; an empty text matches every line.
size_t LogCapture::Count(std::string_view text) const {
    return std::ranges::count_if(lines_,
                                 [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

}  // namespace engine
