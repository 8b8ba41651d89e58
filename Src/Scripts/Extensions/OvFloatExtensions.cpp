#include "Src/Scripts/Extensions/OvFloatExtensions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Truncated toward zero; beyond the range of int (or not a number at all) it would be undefined,
// so it is clamped there and NaN reads as 0.
int WholeSeconds(float seconds) {
    if (std::isnan(seconds)) return 0;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    const double truncated = std::trunc(static_cast<double>(seconds));
    if (truncated <= kMin) return std::numeric_limits<int>::min();
    if (truncated >= kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

// At least two digits after the sign: 5 gives "05", -5 gives "-05".
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%02d", value < 0 ? "-" : "", std::abs(value));
    return text;
}

}  // namespace

std::string OvFloatExtensions::ToStringTime(float that) {
    const int seconds = WholeSeconds(that);
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}
