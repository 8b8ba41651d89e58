#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

// Log lines go to standard error as "<LEVEL> <message>" with the context object's name appended;
// a test can install a sink to see them instead.
class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string& line)>;

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);

    // Replaces the standard-error sink; returns the previous one so that it can be restored.
    static Sink SetSink(Sink sink);

    // How a context object is named in a line. The object model, which stands above this room,
    // fills it in; without it a line names no context.
    using ContextNamer = std::string (*)(const Object& context);
    static void SetContextNamer(ContextNamer namer);

private:
    static void Write(LogLevel level, std::string_view message, const Object* context);
};

// Captures every log line for as long as it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Debug::Sink previous_;
};

}  // namespace engine
