/*
 * Moves field values between C++ objects and a JSON tree through the Reflector interface. The
 * reader and the writer each keep a stack whose top is the node that field names refer to; a
 * nested record or list element pushes its node, lets the callback visit it and pops it again. An
 * empty name means the top node itself, so a list element can be a bare value as well as an
 * object. The reader checks a value's kind before it assigns, while the writer builds nested
 * values apart and attaches them once they are complete.
 */
#include "Engine/Content/JsonReflector.h"

#include <array>
#include <charconv>
#include <cmath>

#include "Engine/Runtime/Debug.h"

namespace engine {

using nlohmann::json;
using nlohmann::ordered_json;

JsonReader::JsonReader(const json& node, std::string source, std::string pointer, ResolveReference resolve)
    : source_(std::move(source)), resolve_(std::move(resolve)) {
    // Only the address is kept, so the JSON passed in has to outlive the reader.
    stack_.push_back({&node, std::move(pointer)});
}

const json* JsonReader::Find(std::string_view name) const {
    const json& node = *stack_.back().node;
    if (name.empty()) return &node;
    // A node that is not an object has no named fields; they count as absent, which logs nothing.
    if (!node.is_object()) return nullptr;
    auto at = node.find(name);
    if (at != node.end()) return &*at;
    // The former name is tried only when the present one is absent, so a file holding both uses
    // the present one.
    if (auto former = formerNames_.find(name); former != formerNames_.end()) at = node.find(former->second);
    return at == node.end() ? nullptr : &*at;
}

// Takes effect only for fields read after the call. The mapping is not tied to the stack: it holds
// for that field name at every depth for as long as the reader lives, and a second call for the
// same name replaces the first.
void JsonReader::FormerName(std::string_view name, std::string_view former) {
    formerNames_.insert_or_assign(std::string(name), std::string(former));
}

// With "/stats" on top of the stack, "hp" gives "/stats/hp" and an empty name gives "/stats".
std::string JsonReader::PointerTo(std::string_view name) const {
    std::string pointer = stack_.back().pointer;
    if (!name.empty()) pointer.append("/").append(name);
    return pointer;
}

// The root's pointer is empty and is shown as "/", so that the message still names a place.
std::string JsonReader::Where(std::string_view name) const {
    const std::string pointer = PointerTo(name);
    return std::string(source_).append(": ").append(pointer.empty() ? "/" : pointer);
}

void JsonReader::Mismatch(std::string_view name, std::string_view expected) const {
    Debug::LogError(Where(name) + ": expected " + std::string(expected));
}

// Inside the callback, field names resolve against this node; after the pop they resolve against
// the parent again. The push and the pop must stay paired around the visit.
void JsonReader::Within(const json& node, std::string pointer, const std::function<void()>& visit) {
    stack_.push_back({&node, std::move(pointer)});
    visit();
    stack_.pop_back();
}

// A floating-point field takes any JSON number, so 3 is accepted for a float, while an integer
// field refuses 3.0 and an unsigned one also refuses -1.
template <class Number>
void JsonReader::ReadNumber(std::string_view name, Number& value) {
    const json* node = Find(name);
    if (!node) return;
    if constexpr (std::is_floating_point_v<Number>) {
        if (node->is_number()) {
            value = node->get<Number>();
            return;
        }
        Mismatch(name, "a number");
    } else {
        // The library parses a non-negative whole number as unsigned, and its integer test is true
        // for both signed and unsigned values, so a signed field accepts 5 as well as -5.
        const bool fits = std::is_signed_v<Number> ? node->is_number_integer() : node->is_number_unsigned();
        if (fits) {
            value = node->get<Number>();
            return;
        }
        Mismatch(name, std::is_signed_v<Number> ? "an integer" : "a non-negative integer");
    }
}

void JsonReader::Field(std::string_view name, bool& value) {
    const json* node = Find(name);
    if (!node) return;
    if (node->is_boolean()) {
        value = node->get<bool>();
    } else {
        Mismatch(name, "true or false");
    }
}

void JsonReader::Field(std::string_view name, int& value) {
    ReadNumber(name, value);
}
void JsonReader::Field(std::string_view name, unsigned& value) {
    ReadNumber(name, value);
}
void JsonReader::Field(std::string_view name, float& value) {
    ReadNumber(name, value);
}
void JsonReader::Field(std::string_view name, double& value) {
    ReadNumber(name, value);
}

void JsonReader::Field(std::string_view name, std::string& value) {
    const json* node = Find(name);
    if (!node) return;
    if (node->is_string()) {
        value = node->get<std::string>();
    } else {
        Mismatch(name, "a string");
    }
}

// Returns true only when all of the floats were written. An absent field returns false without a
// message, and a wrong length or element kind returns false with one.
bool JsonReader::ReadFloats(std::string_view name, float* out, size_t count, std::string_view expected) {
    const json* node = Find(name);
    if (!node) return false;
    if (!node->is_array() || node->size() != count) {
        Mismatch(name, expected);
        return false;
    }
    // All elements are checked before the first is stored, so a bad third element can't leave two
    // new values behind.
    for (const auto& element : *node) {
        if (!element.is_number()) {
            Mismatch(name, expected);
            return false;
        }
    }
    for (size_t i = 0; i < count; ++i) out[i] = (*node)[i].get<float>();
    return true;
}

void JsonReader::Field(std::string_view name, Vector2& value) {
    float v[2];
    if (ReadFloats(name, v, 2, "[x, y]")) value = Vector2(v[0], v[1]);
}

void JsonReader::Field(std::string_view name, Vector3& value) {
    float v[3];
    if (ReadFloats(name, v, 3, "[x, y, z]")) value = Vector3(v[0], v[1], v[2]);
}

void JsonReader::Field(std::string_view name, Quaternion& value) {
    // Content gives Euler angles in degrees; JsonWriter gives the exact four components.
    const json* node = Find(name);
    if (!node) return;
    float v[4];
    // The length picks the form. Lists of any length but four go to the three-element check, so a
    // list of two gets the message that names both forms.
    if (node->is_array() && node->size() == 4) {
        if (ReadFloats(name, v, 4, "[x, y, z] Euler degrees or [x, y, z, w]"))
            value = Quaternion(v[0], v[1], v[2], v[3]);
    } else if (ReadFloats(name, v, 3, "[x, y, z] Euler degrees or [x, y, z, w]")) {
        value = Quaternion::Euler(v[0], v[1], v[2]);
    }
}

void JsonReader::Field(std::string_view name, Color& value) {
    const json* node = Find(name);
    if (!node) return;
    if (node->is_string()) {
        if (!Color::TryParseHtmlString(node->get<std::string>(), value))
            Mismatch(name, "a colour such as \"#RRGGBB\"");
        return;
    }
    // The preset alpha of 1 survives when only three numbers are given: [1, 0, 0] becomes opaque
    // red.
    float v[4] = {0, 0, 0, 1};
    // Anything but a list of three is checked against four, so a list of five or an object ends in
    // the mismatch message.
    const size_t count = node->is_array() && node->size() == 3 ? 3 : 4;
    if (ReadFloats(name, v, count, "[r, g, b] or [r, g, b, a] or \"#RRGGBB\""))
        value = Color(v[0], v[1], v[2], v[3]);
}

void JsonReader::Field(std::string_view name, MethodArgument& value) {
    const json* node = Find(name);
    if (!node) return;
    if (node->is_null()) {
        value = std::monostate{};
    } else if (node->is_number_integer()) {
        // Whole numbers are tested first because the general number test holds for them too: 2
        // becomes an int and 2.0 a float.
        value = node->get<int>();
    } else if (node->is_number()) {
        value = node->get<float>();
    } else if (node->is_string()) {
        value = node->get<std::string>();
    } else {
        Mismatch(name, "a number, a string or null");
    }
}

// Accepts a position or a name. With the names "Idle" and "Run", both 1 and "Run" give 1, while 2
// and "Jump" fall through to the mismatch. With no names, any integer is taken and no string
// matches.
void JsonReader::EnumField(std::string_view name, long long& value, std::span<const std::string_view> names) {
    const json* node = Find(name);
    if (!node) return;
    if (node->is_number_integer()) {
        // With names, the numbers are their positions; a number past them names no value.
        const auto number = node->get<long long>();
        if (names.empty() || (number >= 0 && number < static_cast<long long>(names.size()))) {
            value = number;
            return;
        }
    } else if (node->is_string()) {
        const auto text = node->get<std::string>();
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                value = static_cast<long long>(i);
                return;
            }
        }
    }
    Mismatch(name, "one of the enumeration's names or its number");
}

void JsonReader::ReferenceField(std::string_view name, ReferenceBinding& binding) {
    const json* node = Find(name);
    if (!node) return;
    // Null and the empty string both clear the reference on purpose, unlike an absent field, which
    // leaves it alone.
    if (node->is_null() || (node->is_string() && node->get_ref<const std::string&>().empty())) {
        binding.set(nullptr);
        return;
    }
    // The resolver also gets the binding, so that it can search by the field's type. Finding
    // nothing and finding an object that the binding refuses are reported apart.
    Object* target = resolve_(*node, binding);
    if (!target) {
        Debug::LogError(Where(name) + ": reference " + node->dump() + " names nothing of the field's type");
    } else if (!binding.set(target)) {
        Debug::LogError(Where(name) + ": reference " + node->dump() + " is of another type");
    }
}

void JsonReader::ListField(std::string_view name, ListAccess& list) {
    const json* node = Find(name);
    if (!node) return;
    if (!node->is_array()) {
        Mismatch(name, "a list");
        return;
    }
    // A list may refuse the new length; the message then names the size it has. Resizing comes
    // before the visit because the elements are filled in place.
    if (!list.Resize(node->size())) {
        Mismatch(name, "a list of " + std::to_string(list.size()));
        return;
    }
    const std::string pointer = PointerTo(name);
    for (size_t i = 0; i < node->size(); ++i) {
        // The element's index extends the pointer, so an error in the first item of "/items" is
        // reported under "/items/0".
        Within((*node)[i], pointer + "/" + std::to_string(i), [&] { list.Element(*this, i); });
    }
}

void JsonReader::RecordField(std::string_view name, const std::function<void(Reflector&)>& reflect) {
    const json* node = Find(name);
    if (!node) return;
    if (!node->is_object()) {
        Mismatch(name, "an object");
        return;
    }
    // The record's own reflection runs against this same reader, so former names and the resolver
    // carry over into nested records.
    Within(*node, PointerTo(name), [&] { reflect(*this); });
}

double ShortestDouble(float value) {
    // Infinity and NaN have no decimal digits to shorten.
    if (!std::isfinite(value)) return value;
    std::array<char, 32> text{};
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // float. Parsed again as a double, the float 0.1 goes through "0.1" to the double 0.1.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double widened = value;
    // The text has no terminating null; the end pointer from to_chars marks where it stops.
    std::from_chars(text.data(), written.ptr, widened);
    return widened;
}

JsonWriter::JsonWriter(ordered_json& node) {
    // The writer fills the caller's node in place, so that node has to outlive it.
    stack_.push_back(&node);
}

void JsonWriter::Put(std::string_view name, ordered_json value) {
    ordered_json& node = *stack_.back();
    // With an empty name the value replaces the whole top node. With a name, the library turns a
    // null node into an object on first use, which is how a fresh list element becomes one.
    if (name.empty()) {
        node = std::move(value);
    } else {
        node[std::string(name)] = std::move(value);
    }
}

void JsonWriter::PutFloats(std::string_view name, std::initializer_list<float> values) {
    ordered_json list = ordered_json::array();
    for (float value : values) list.push_back(ShortestDouble(value));
    Put(name, std::move(list));
}

// Floats get their own branch for the sake of the shortest text; an empty argument becomes null,
// and other kinds are stored as they are.
void JsonWriter::Field(std::string_view name, MethodArgument& value) {
    std::visit(
        [&](const auto& argument) {
            using Argument = std::decay_t<decltype(argument)>;
            if constexpr (std::is_same_v<Argument, std::monostate>) {
                Put(name, nullptr);
            } else if constexpr (std::is_same_v<Argument, float>) {
                Put(name, ShortestDouble(argument));
            } else {
                Put(name, argument);
            }
        },
        value);
}

void JsonWriter::ListField(std::string_view name, ListAccess& list) {
    ordered_json items = ordered_json::array();
    for (size_t i = 0; i < list.size(); ++i) {
        ordered_json element;
        // The stack holds the address of a local, so it has to be popped before the element is
        // moved into the list and goes out of scope.
        stack_.push_back(&element);
        list.Element(*this, i);
        stack_.pop_back();
        items.push_back(std::move(element));
    }
    Put(name, std::move(items));
}

void JsonWriter::RecordField(std::string_view name, const std::function<void(Reflector&)>& reflect) {
    // Starting from an object rather than null makes a record without fields come out as {}.
    ordered_json record = ordered_json::object();
    stack_.push_back(&record);
    reflect(*this);
    stack_.pop_back();
    // Put writes to the top of the stack, so the record must be popped first to land in its
    // parent.
    Put(name, std::move(record));
}

}  // namespace engine
