/*
 * Parses colours and changes the case and spacing of texts. AddSpacesToSentence finds the word
 * borders, and ToCamelCase and EnumToString both start from its result before changing case.
 * WithFirst changes just the first character and accepts an empty text.
 */
#include "Src/Scripts/Extensions/OvStringExtensions.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace {

char Upper(char c) {
    // The cast is needed because std::toupper is undefined for negative values other than EOF,
    // which a signed char gives for bytes above 127.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string WithFirst(std::string text, char (*change)(char)) {
    if (!text.empty()) text.front() = change(text.front());
    return text;
}

}  // namespace

engine::Color OvStringExtensions::ToColor(std::string_view that) {
    engine::Color color = engine::Color::clear();
    engine::Color::TryParseHtmlString(that, color);
    return color;
}

std::string OvStringExtensions::ToCapitalize(std::string_view that) {
    return WithFirst(std::string(that), Upper);
}

std::string OvStringExtensions::AddSpacesToSentence(std::string_view that) {
    static const std::regex lowerThenUpper("([a-z])([A-Z])");
    // A border needs a lower-case letter before the capital, so runs of capitals stay together:
    // "playHTMLText" gives "play HTMLText".
    return std::regex_replace(std::string(that), lowerThenUpper, "$1 $2");
}

std::string OvStringExtensions::ToCamelCase(std::string_view that) {
    const std::string spaced = AddSpacesToSentence(that);
    std::string joined;
    size_t wordStart = 0;
    // The last word has no space after it, so its end is the text's end and the next start lies
    // one past it, which ends the loop. "red card" has words at 0 and 4, joins to "RedCard", and
    // the final step lowers the first letter.
    while (wordStart <= spaced.size()) {
        size_t wordEnd = spaced.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = spaced.size();
        joined += WithFirst(spaced.substr(wordStart, wordEnd - wordStart), Upper);
        wordStart = wordEnd + 1;
    }
    return WithFirst(joined, Lower);
}

std::string OvStringExtensions::EnumToString(std::string_view that) {
    std::string text = AddSpacesToSentence(that);
    // Lower-casing has to follow the split, which finds its borders by the capitals.
    std::ranges::transform(text, text.begin(), Lower);
    return WithFirst(text, Upper);
}
