#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// The language the player's device is set to. Chinese is reported on its own only when the locale
// does not say which script; Unknown covers every language not listed here.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// The names of the languages, in the order of the enumeration.
inline constexpr std::array<std::string_view, static_cast<std::size_t>(SystemLanguage::Unknown) + 1>
    kSystemLanguageNames{
        "Afrikaans",
        "Arabic",
        "Basque",
        "Belarusian",
        "Bulgarian",
        "Catalan",
        "Chinese",
        "Czech",
        "Danish",
        "Dutch",
        "English",
        "Estonian",
        "Faroese",
        "Finnish",
        "French",
        "German",
        "Greek",
        "Hebrew",
        "Hungarian",
        "Icelandic",
        "Indonesian",
        "Italian",
        "Japanese",
        "Korean",
        "Latvian",
        "Lithuanian",
        "Norwegian",
        "Polish",
        "Portuguese",
        "Romanian",
        "Russian",
        "SerboCroatian",
        "Slovak",
        "Slovenian",
        "Spanish",
        "Swedish",
        "Thai",
        "Turkish",
        "Ukrainian",
        "Vietnamese",
        "ChineseSimplified",
        "ChineseTraditional",
        "Hindi",
        "Unknown",
    };
// A name left out would leave the last slot empty.
static_assert(kSystemLanguageNames.back() == "Unknown");

constexpr std::string_view SystemLanguageName(SystemLanguage language) {
    return kSystemLanguageNames[static_cast<std::size_t>(language)];
}

}  // namespace engine
