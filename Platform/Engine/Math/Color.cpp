/*
 * Converts colours to and from text, and blends them. Parsing tries hex digits after a '#' and a
 * name otherwise, and names go through the same hex parser by way of their table entry. Writing
 * takes each channel through ToByte, so the result has a fixed number of digits.
 */
#include "Engine/Math/Color.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>

#include "Engine/Math/Mathf.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::string_view hex;
};

// These differ from some of the Color constants: "green" is 008000 here, while Color::green()
// matches "lime".
constexpr auto kNamedColors = std::to_array<NamedColor>({
    {"red", "ff0000"},       {"cyan", "00ffff"},    {"blue", "0000ff"},   {"darkblue", "0000a0"},
    {"lightblue", "add8e6"}, {"purple", "800080"},  {"yellow", "ffff00"}, {"lime", "00ff00"},
    {"fuchsia", "ff00ff"},   {"white", "ffffff"},   {"silver", "c0c0c0"}, {"grey", "808080"},
    {"black", "000000"},     {"orange", "ffa500"},  {"brown", "a52a2a"},  {"maroon", "800000"},
    {"green", "008000"},     {"olive", "808000"},   {"navy", "000080"},   {"teal", "008080"},
    {"aqua", "00ffff"},      {"magenta", "ff00ff"},
});

// The whole text must be digits: "1g" stops at the g, short of the end, and gives none.
std::optional<unsigned> ParseHexNumber(std::string_view digits) {
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, 16);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Hex digits without the '#': three or four single-digit channels (F means FF), or six or eight
// two-digit ones. Alpha is opaque when not given.
std::optional<Color> ParseHexDigits(std::string_view digits) {
    const bool singleDigitChannels = digits.size() == 3 || digits.size() == 4;
    const bool doubleDigitChannels = digits.size() == 6 || digits.size() == 8;
    if (!singleDigitChannels && !doubleDigitChannels) return std::nullopt;

    const size_t width = singleDigitChannels ? 1 : 2;
    // Multiplying by 0x11 doubles a digit: 8 becomes 0x88, which is 136. So "F80" reads as 255,
    // 136, 0.
    const unsigned scale = singleDigitChannels ? 0x11 : 1;
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    // Three channels leave channels[3] at its starting 1, which is opaque.
    for (size_t i = 0; i * width < digits.size(); ++i) {
        const std::optional<unsigned> value = ParseHexNumber(digits.substr(i * width, width));
        if (!value) return std::nullopt;
        channels[i] = static_cast<float>(*value * scale) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

bool EqualsIgnoringCase(std::string_view x, std::string_view y) {
    // Folds only A to Z, so the match does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(x, y, [&](char p, char q) { return lower(p) == lower(q); });
}

std::optional<Color> ParseColorName(std::string_view name) {
    const auto match = std::ranges::find_if(
        kNamedColors, [&](const NamedColor& named) { return EqualsIgnoringCase(named.name, name); });
    if (match == kNamedColors.end()) return std::nullopt;
    return ParseHexDigits(match->hex);
}

int ToByte(float channel) {
    // Clamping first keeps the result in 0 to 255, two hex digits. A channel of 0.5 gives 127.5,
    // which rounds to the even 128, written "80".
    return Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f);
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // Clamped once here, so the channels can share s and use the unclamped form.
    const float s = Mathf::Clamp01(t);
    return {Mathf::LerpUnclamped(from.r, to.r, s), Mathf::LerpUnclamped(from.g, to.g, s),
            Mathf::LerpUnclamped(from.b, to.b, s), Mathf::LerpUnclamped(from.a, to.a, s)};
}

bool Color::TryParseHtmlString(std::string_view html, Color& out) {
    const std::optional<Color> parsed =
        html.starts_with('#') ? ParseHexDigits(html.substr(1)) : ParseColorName(html);
    // A name needs no '#', but hex does: "ff0000" alone is looked up as a name and fails.
    if (!parsed) return false;
    out = *parsed;
    return true;
}

std::string Color::ToHtmlStringRGB(const Color& color) {
    // Drops the last two digits, which are the alpha.
    return ToHtmlStringRGBA(color).substr(0, 6);
}

std::string Color::ToHtmlStringRGBA(const Color& color) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                  ToByte(color.a));
    return text;
}

std::string Color::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << c.ToString();
}

}  // namespace engine
