#pragma once

#include <string>

// Operations on floats.
class OvFloatExtensions {
public:
    OvFloatExtensions() = delete;

    // Whole seconds as "mm:ss", each part at least two digits, truncated toward zero: 75.9 gives
    // "01:15", -65 gives "-01:-05".
    static std::string ToStringTime(float that);
};
