#include "Src/Scripts/Extensions/OvIntegerExtensions.h"

#include <sstream>
#include <string_view>

namespace {

// "en-us" digit grouping: a comma between groups of three.
class EnUsNumbers final : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

const std::locale& OvIntegerExtensions::ci() {
    // The locale takes ownership of the facet (reference count 0), as the standard library intends.
    static const std::locale culture(std::locale::classic(), new EnUsNumbers);
    return culture;
}

std::string OvIntegerExtensions::ToStringWithSuffix(int that) {
    const std::string text = std::to_string(that);
    if (EndsWith(text, "11") || EndsWith(text, "12") || EndsWith(text, "13")) return text + "th";
    if (EndsWith(text, "1")) return text + "st";
    if (EndsWith(text, "2")) return text + "nd";
    if (EndsWith(text, "3")) return text + "rd";
    return text + "th";
}

std::string OvIntegerExtensions::ToDisplay(int that) {
    std::ostringstream out;
    out.imbue(ci());
    out << that;
    return out.str();
}
