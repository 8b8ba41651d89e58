#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include <stb_truetype.h>

#include "Engine/Math/Color.h"
#include "UI/Rect.h"

namespace engine {

// A TrueType font baked once into a texture of its Latin-1 glyphs (stb_truetype), drawing lines of
// UTF-8 text centred in a rectangle. Other characters show as '?'. A font file that cannot be read
// gets one error line, and the font draws nothing.
class Font {
public:
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return texture_ != 0; }
    // Lines split at '\n', each centred across `rect` and the block centred in its height; `pixels`
    // is the height of a line. Screen pixels, y up.
    void DrawCentred(std::string_view text, const Rect& rect, float pixels, const Color& color) const;

private:
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 224;  // up to U+00FF
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakedPixels = 64.0f;

    int GlyphIndex(char32_t character) const;
    float LineWidth(const std::u32string& line) const;

    unsigned texture_ = 0;
    std::array<stbtt_bakedchar, kCharCount> glyphs_{};
    float ascent_ = 0;   // baked pixels above the baseline
    float descent_ = 0;  // baked pixels below it, negative
};

}  // namespace engine
