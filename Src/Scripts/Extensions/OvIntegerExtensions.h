#pragma once

#include <locale>
#include <string>

// Operations on whole numbers.
class OvIntegerExtensions {
public:
    OvIntegerExtensions() = delete;

    // The number followed by its English ordinal suffix: 1st, 12th, 22nd, 103rd, 111th.
    static std::string ToStringWithSuffix(int that);
    // The number with the thousands separators of "en-us" and no decimals: 1234567 gives "1,234,567".
    static std::string ToDisplay(int that);

private:
    // The "en-us" number culture, made on first use.
    static const std::locale& ci();
};
