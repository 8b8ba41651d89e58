#pragma once

#include <string>
#include <string_view>

#include "Engine/Math/Color.h"

// Operations on texts. Case changes are those of ASCII letters; other characters stay as they are.
class OvStringExtensions {
public:
    OvStringExtensions() = delete;

    // The colour the engine's HTML colour parser reads; clear (0, 0, 0, 0) when the text is none.
    static engine::Color ToColor(std::string_view that);
    // The first character upper-cased, the rest unchanged.
    static std::string ToCapitalize(std::string_view that);
    // A space between every lower-case letter and a following upper-case one: "RedCard" gives
    // "Red Card".
    static std::string AddSpacesToSentence(std::string_view that);
    // "RedCard" and "red card" both give "redCard". Words are separated by single spaces.
    static std::string ToCamelCase(std::string_view that);
    // "RedCard" gives "Red card".
    static std::string EnumToString(std::string_view that);
};
