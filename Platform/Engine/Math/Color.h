#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

// A linear RGBA colour with channels nominally in [0, 1]; opaque unless told otherwise.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float rValue, float gValue, float bValue, float aValue = 1.0f)
        : r(rValue), g(gValue), b(bValue), a(aValue) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f}; }
    // A warm yellow (255, 235, 4), easier on the eye than pure red plus green.
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Channel by channel, alpha included, with t clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);

    // Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case), or one of the basic
    // colour names (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver,
    // grey, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta), in any case.
    // Returns false and leaves out untouched when the text is none of these.
    static bool TryParseHtmlString(std::string_view html, Color& out);
    // Upper-case hex without the '#', e.g. "FF8000"; channels are clamped to [0, 1] and rounded.
    static std::string ToHtmlStringRGB(const Color& color);
    static std::string ToHtmlStringRGBA(const Color& color);
    std::string ToString() const;

    // Channel by channel: tints, and fades when multiplied by a float (alpha is scaled too).
    friend constexpr Color operator*(const Color& lhs, const Color& rhs) {
        return {lhs.r * rhs.r, lhs.g * rhs.g, lhs.b * rhs.b, lhs.a * rhs.a};
    }
    friend constexpr Color operator*(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
    friend constexpr Color operator*(float f, const Color& c) { return c * f; }

    // Approximate: equal when the squared distance over all four channels is below 1e-10.
    friend constexpr bool operator==(const Color& lhs, const Color& rhs) {
        const Color d{lhs.r - rhs.r, lhs.g - rhs.g, lhs.b - rhs.b, lhs.a - rhs.a};
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
};

std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace engine
