/*
 * Bakes one font file into a glyph texture and draws text from it as textured quads. The
 * constructor does the reading and baking; afterwards the texture, the glyph table and the two
 * line measures are enough, so the file's bytes are not kept. A texture id of zero marks a font
 * that did not load. Text passes from UTF-8 bytes to code points, then to glyph indices, then to
 * quads. Baking, drawing and deleting the texture need a current OpenGL context.
 */
#include "Render/Font.h"

#include <GL/gl.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte
        // only, so decoding resumes at the very next byte.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            decoded.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. The bytes C3 A9 leave 3 here, and the loop makes it 3 * 64 + 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        decoded.push_back(code);
        i += static_cast<size_t>(length);
    }
    return decoded;
}

}  // namespace

Font::Font(const std::filesystem::path& file) {
    const auto data = ReadFile(file);
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Debug::LogError(file.string() + ": cannot read the font; labels are not drawn");
        return;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;

    std::vector<unsigned char> atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_BakeFontBitmap(data.data(), 0, kBakedPixels, atlas.data(), kAtlasSize, kAtlasSize, kFirstChar,
                         kCharCount, glyphs_.data());
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // OpenGL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete; hence a plain linear one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kAtlasSize, kAtlasSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 atlas.data());
}

Font::~Font() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

// The result lies within 0 to 223 whatever the input, so callers index glyphs_ without a check:
// U+00E9 gives 201, and U+FFFD gives 31, the '?'.
int Font::GlyphIndex(char32_t character) const {
    if (character >= kFirstChar && character < kFirstChar + kCharCount)
        return static_cast<int>(character) - kFirstChar;
    return '?' - kFirstChar;
}

float Font::LineWidth(const std::u32string& line) const {
    float width = 0;
    for (const char32_t character : line)
        width += glyphs_[static_cast<size_t>(GlyphIndex(character))].xadvance;
    return width;
}

void Font::DrawCentred(std::string_view text, const Rect& rect, float pixels, const Color& color) const {
    if (!loaded() || pixels <= 0) return;
    std::vector<std::u32string> lines;
    for (const auto& character : DecodeUtf8(text)) {
        if (lines.empty() || character == U'\n') lines.emplace_back();
        if (character != U'\n') lines.back().push_back(character);
    }
    const float scale = pixels / kBakedPixels;
    const float lineHeight = (ascent_ - descent_) * scale;
    // The block's top edge, as y goes up: a rectangle at y 100 of height 60 with two lines of 20
    // gives 100 + 0.5 * (60 + 40) = 150, and the block reaches down to 110.
    const float blockTop = rect.y + 0.5f * (rect.height + lineHeight * static_cast<float>(lines.size()));

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glColor4f(color.r, color.g, color.b, color.a);
    glBegin(GL_QUADS);
    for (size_t row = 0; row < lines.size(); ++row) {
        const float baseline = blockTop - static_cast<float>(row) * lineHeight - ascent_ * scale;
        const float left = rect.x + 0.5f * (rect.width - LineWidth(lines[row]) * scale);
        float x = 0;
        float y = 0;  // stb_truetype's baked quads have y pointing down from the baseline
        for (const char32_t character : lines[row]) {
            stbtt_aligned_quad quad;
            // Moves x on by the glyph's advance in baked pixels, the same advances LineWidth adds
            // up, so the scale is applied to the finished quad and not to x.
            stbtt_GetBakedQuad(glyphs_.data(), kAtlasSize, kAtlasSize, GlyphIndex(character), &x, &y, &quad,
                               1);
            const float x0 = left + quad.x0 * scale, x1 = left + quad.x1 * scale;
            const float y0 = baseline - quad.y0 * scale, y1 = baseline - quad.y1 * scale;
            glTexCoord2f(quad.s0, quad.t0);
            glVertex2f(x0, y0);
            glTexCoord2f(quad.s1, quad.t0);
            glVertex2f(x1, y0);
            glTexCoord2f(quad.s1, quad.t1);
            glVertex2f(x1, y1);
            glTexCoord2f(quad.s0, quad.t1);
            glVertex2f(x0, y1);
        }
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

}  // namespace engine
