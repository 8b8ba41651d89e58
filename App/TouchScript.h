#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One timed step of a touch script: a finger going down, moving or lifting, a click on a button, or
// the application going to the background (pause) and coming back (resume).
struct TouchAction {
    enum class Kind { Down, Move, Up, Click, Pause, Resume };

    double time = 0;  // game seconds
    Kind kind = Kind::Down;
    float x = 0;  // screen pixels, y pointing down; for down, move and up
    float y = 0;
    int finger = 0;
    std::string button;     // for click: the button's object path from a scene root
    std::size_t entry = 0;  // where it stands in the script, counted from 0
};

// "down", "move", "up", "click", "pause" or "resume", as scripts write them.
std::string_view ActionName(TouchAction::Kind kind);

// A touch script that cannot be played; the message names the file, the entry and the field.
class TouchScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The touches and clicks that a headless run plays, read from a JSON list such as
//   [{"time": 0.5, "action": "down", "x": 600, "y": 1800, "finger": 0},
//    {"time": 0.7, "action": "up"},
//    {"time": 1.0, "action": "click", "button": "Canvas/MenuHome/bPlay"}]
// The whole script is checked when read: entries come in time order, a finger moves and lifts only
// while it is down, an up without x and y lifts the finger where it last was, and pause and resume
// take turns, starting with pause.
class TouchScript {
public:
    // Fingers a script may use, as many as a phone follows at once.
    static constexpr int kFingers = 10;
    // No script a person writes comes near this; anything larger is refused unread.
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;
    // Names from a script are cut to this many bytes when printed.
    static constexpr std::size_t kMaxPrintedName = 80;

    static TouchScript Load(const std::filesystem::path& file);
    // A script from its text; `source` names it in the errors, as the file does for Load.
    static TouchScript Read(std::string_view text, const std::string& source);

    const std::vector<TouchAction>& actions() const { return actions_; }
    // The file, printable, as its errors name it.
    const std::string& source() const { return source_; }

private:
    std::vector<TouchAction> actions_;
    std::string source_;
};
