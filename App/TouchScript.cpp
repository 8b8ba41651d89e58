/*
 * Reads a touch script from JSON and checks it completely before it can be played. Load fetches
 * the file's text and passes it to Read, which parses it and goes through the entries in order,
 * turning each into a TouchAction by way of ReadAction. An EntryReader wraps a single entry and
 * words its errors, while one FingerTracker and one BackgroundTracker live through the whole list,
 * since whether an entry is allowed depends on those before it. The first problem throws a
 * TouchScriptError, so a caller never gets half a script.
 */
#include "App/TouchScript.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Content/Resources.h"
#include "Engine/Runtime/PrintableText.h"

namespace {

using nlohmann::json;

std::string Printable(std::string_view name) {
    return engine::PrintableText(name, TouchScript::kMaxPrintedName);
}

struct KindName {
    TouchAction::Kind kind;
    std::string_view name;
};
// Serves both directions: EntryReader::Kind looks up by name, ActionName by kind. ActionName
// dereferences its result without a test, so every enumerator of TouchAction::Kind needs a row
// here.
constexpr std::array<KindName, 6> kKinds{{
    {TouchAction::Kind::Down, "down"},
    {TouchAction::Kind::Move, "move"},
    {TouchAction::Kind::Up, "up"},
    {TouchAction::Kind::Click, "click"},
    {TouchAction::Kind::Pause, "pause"},
    {TouchAction::Kind::Resume, "resume"},
}};

// OnlyFields refuses whatever its list lacks, so a new field has to be added here as well as read
// in ReadAction.
constexpr std::array<std::string_view, 5> kTouchFields{"time", "action", "x", "y", "finger"};
constexpr std::array<std::string_view, 3> kClickFields{"time", "action", "button"};
constexpr std::array<std::string_view, 2> kApplicationFields{"time", "action"};

// Reads the fields of one entry; every error names the file, the entry and the field.
class EntryReader {
public:
    // Refers to the entry without copying it, so the parsed document must outlive the reader; Read
    // keeps both in scope.
    EntryReader(const json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

    [[noreturn]] void Fail(std::string_view problem) const {
        throw TouchScriptError(where_ + ": " + std::string(problem));
    }
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        Fail("\"" + Printable(field) + "\" " + std::string(problem));
    }

    bool Has(std::string_view field) const { return entry_.contains(field); }

    double Number(std::string_view field) const {
        if (!Has(field)) Fail(field, "is missing");
        const json& value = entry_.at(field);
        // is_number comes first because get<double> on a string, say, throws the library's own
        // exception, which would not name the file and entry.
        if (!value.is_number() || !std::isfinite(value.get<double>())) Fail(field, "must be a number");
        return value.get<double>();
    }

    std::string Text(std::string_view field) const {
        if (!Has(field)) Fail(field, "is missing");
        const json& value = entry_.at(field);
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Fail(field, "must be a non-empty string");
        return value.get<std::string>();
    }

    int Finger() const {
        if (!Has("finger")) return 0;
        const json& value = entry_.at("finger");
        // A value written as 2.0 is a floating-point number and is refused. An unsigned value too
        // large for long long turns negative in the conversion and fails the first comparison.
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() >= TouchScript::kFingers) {
            Fail("finger", "must be a whole number from 0 to " + std::to_string(TouchScript::kFingers - 1));
        }
        return value.get<int>();
    }

    TouchAction::Kind Kind() const {
        const std::string name = Text("action");
        const auto* known = std::ranges::find(kKinds, name, &KindName::name);
        if (known == kKinds.end()) {
            Fail("action", "must be down, move, up, click, pause or resume, not \"" + Printable(name) + "\"");
        }
        return known->kind;
    }

    // Turns a misspelt field into an error: a "fingr" would otherwise go unnoticed and the touch
    // would count as finger 0.
    void OnlyFields(std::span<const std::string_view> allowed, std::string_view action) const {
        for (const auto& [key, value] : entry_.items()) {
            if (std::ranges::find(allowed, key) == allowed.end())
                Fail(key, "is not a field of a " + std::string(action) + " entry");
        }
    }

private:
    const json& entry_;
    std::string where_;
};

// Follows which fingers are down, and where, while the entries are read in order.
class FingerTracker {
public:
    // Checks a down, move or up against the fingers' state and applies it; an up without a
    // position gets the finger's last one.
    void Apply(TouchAction& action, const EntryReader& reader, bool hasPosition) {
        const bool down = positions_.contains(action.finger);
        const std::string finger = "finger " + std::to_string(action.finger);
        if (action.kind == TouchAction::Kind::Down && down) reader.Fail(finger + " is already down");
        if (action.kind != TouchAction::Kind::Down && !down) reader.Fail(finger + " is not down");
        if (action.kind != TouchAction::Kind::Up) {
            positions_[action.finger] = {action.x, action.y};
            return;
        }
        // After a down at (600, 1800) and a move to (650, 1700), an up without a position gets
        // 650, 1700. This has to come before the erase.
        if (!hasPosition) std::tie(action.x, action.y) = positions_.at(action.finger);
        positions_.erase(action.finger);
    }

private:
    // A finger is down exactly while it has an entry here.
    std::map<int, std::pair<float, float>> positions_;
};

// Positions are single-precision, as the touch system keeps them: a larger number would turn into
// an infinity.
float Coordinate(const EntryReader& reader, std::string_view field) {
    const double value = reader.Number(field);
    // Compared as a double, before the cast: 1e39 is a valid double but does not fit in a float.
    if (std::abs(value) > std::numeric_limits<float>::max())
        reader.Fail(field, "must be a number from -3.4e38 to 3.4e38");
    return static_cast<float>(value);
}

void ReadPosition(TouchAction& action, const EntryReader& reader) {
    action.x = Coordinate(reader, "x");
    action.y = Coordinate(reader, "y");
}

// Pause and resume take turns: the application goes to the background only from the foreground.
class BackgroundTracker {
public:
    void Apply(const TouchAction& action, const EntryReader& reader) {
        const bool pause = action.kind == TouchAction::Kind::Pause;
        // Equal means no change of state: a pause while paused (true, true) or a resume while in
        // the foreground (false, false).
        if (pause == inBackground_) {
            reader.Fail("action", pause ? "is pause, but the application is already paused"
                                        : "is resume, but the application is not paused");
        }
        inBackground_ = pause;
    }

private:
    bool inBackground_ = false;
};

TouchAction ReadAction(const json& entry, const EntryReader& reader, FingerTracker& fingers,
                       BackgroundTracker& background) {
    // Tested first, as a number or a list has no named fields and would be reported as lacking
    // "time".
    if (!entry.is_object())
        reader.Fail(
            "must be an object such as {\"time\": 0.5, \"action\": \"down\", \"x\": 600, \"y\": 1800}");
    TouchAction action;
    action.time = reader.Number("time");
    if (action.time < 0) reader.Fail("time", "must not be negative");
    // The kind is read before the remaining fields because it decides which of them are allowed.
    action.kind = reader.Kind();
    if (action.kind == TouchAction::Kind::Click) {
        reader.OnlyFields(kClickFields, "click");
        action.button = reader.Text("button");
        return action;
    }
    if (action.kind == TouchAction::Kind::Pause || action.kind == TouchAction::Kind::Resume) {
        reader.OnlyFields(kApplicationFields, ActionName(action.kind));
        background.Apply(action, reader);
        return action;
    }
    reader.OnlyFields(kTouchFields, ActionName(action.kind));
    action.finger = reader.Finger();
    // Lifting a finger needs no position: it comes up where it last was.
    const bool hasPosition = action.kind != TouchAction::Kind::Up || reader.Has("x") || reader.Has("y");
    // An up with only one of x and y counts as having a position, so the missing one is reported
    // instead of being filled in.
    if (hasPosition) ReadPosition(action, reader);
    fingers.Apply(action, reader, hasPosition);
    return action;
}

// The file's text; a file that is missing, not a regular file or too large is refused unread.
std::string ReadFile(const std::filesystem::path& file, const std::string& source) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) throw TouchScriptError(source + ": cannot be read: " + error.message());
    // A directory or a pipe is refused before it is opened; opening a pipe could wait for a
    // writer.
    if (!std::filesystem::is_regular_file(status)) throw TouchScriptError(source + ": is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TouchScriptError(source + ": cannot be read: " + std::strerror(errno));
    // Checked as it is read, so that a file that grows after the check is refused all the same.
    std::string text;
    std::array<char, 1 << 16> chunk;
    // The last read is usually short and sets the stream's failure state, yet gcount still tells
    // how many bytes arrived, so they are appended; the loop ends when a read brings none.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // Exactly 16 MiB still passes. The test runs after each chunk, so at most 64 KiB beyond
        // the limit is held.
        if (text.size() > TouchScript::kMaxBytes) {
            throw TouchScriptError(source + ": is larger than " +
                                   std::to_string(TouchScript::kMaxBytes >> 20) + " MiB");
        }
    }
    // The loop also ends on a read error; bad() tells that from the plain end of the file.
    if (in.bad()) throw TouchScriptError(source + ": cannot be read: " + std::strerror(errno));
    return text;
}

json ParseText(std::string_view text, const std::string& source) {
    engine::JsonReading reading = engine::ReadJsonText(text);
    if (!reading.value) {
        throw TouchScriptError(source + ": not valid JSON at line " + std::to_string(reading.line) +
                               ", column " + std::to_string(reading.column) + ": " + reading.problem);
    }
    return std::move(*reading.value);
}

}  // namespace

std::string_view ActionName(TouchAction::Kind kind) {
    return std::ranges::find(kKinds, kind, &KindName::kind)->name;
}

TouchScript TouchScript::Load(const std::filesystem::path& file) {
    // The file's own name is never cut: it is what a person looks for.
    const std::string source = engine::PrintableText(file.string(), std::string::npos);
    return Read(ReadFile(file, source), source);
}

TouchScript TouchScript::Read(std::string_view text, const std::string& source) {
    TouchScript script;
    script.source_ = source;
    const json content = ParseText(text, script.source_);
    if (!content.is_array()) throw TouchScriptError(script.source_ + ": must hold a list of touch actions");
    FingerTracker fingers;
    BackgroundTracker background;
    for (std::size_t index = 0; index < content.size(); ++index) {
        const EntryReader reader(content[index], script.source_ + ": entry [" + std::to_string(index) + "]");
        TouchAction action = ReadAction(content[index], reader, fingers, background);
        action.entry = index;
        // Equal times are allowed and keep their order in the list; 0.7 followed by 0.5 is
        // refused. ScriptedInput::Input relies on this order.
        if (!script.actions_.empty() && action.time < script.actions_.back().time) {
            reader.Fail("time", "must not be earlier than the entry before it");
        }
        script.actions_.push_back(std::move(action));
    }
    return script;
}
