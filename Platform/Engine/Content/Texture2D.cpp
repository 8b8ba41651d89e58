/*
 * Scripts work on the readable pixels, and drawing sees a change only once Apply has copied them
 * across. GetPixels, SetPixels and ReadPixels pass CheckReadable first, and a refused call logs an
 * error and changes neither copy.
 */
#include "Engine/Content/Texture2D.h"

#include <algorithm>
#include <string>

#include "Engine/Content/RenderTexture.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

// Members initialise in declaration order, so pixels_ is sized from the clamped sides: a 0x4
// request gives 1x4, 4 pixels. The casts widen before multiplying.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::clear()),
      uploaded_(pixels_) {}

bool Texture2D::CheckReadable(const char* operation) const {
    if (readable_) return true;
    Debug::LogError(std::string("Texture2D.") + operation + ": texture '" + name() +
                    "' is not readable; its pixels live only in its uploaded copy");
    return false;
}

std::vector<Color> Texture2D::GetPixels() const {
    if (!CheckReadable("GetPixels")) return {};
    return pixels_;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (!CheckReadable("SetPixels")) return;
    if (pixels.size() != pixels_.size()) {
        Debug::LogError("Texture2D.SetPixels: texture '" + name() + "' takes " +
                        std::to_string(pixels_.size()) + " pixels, given " + std::to_string(pixels.size()));
        return;
    }
    pixels_ = pixels;
}

void Texture2D::ReadPixels() {
    if (!CheckReadable("ReadPixels")) return;
    const RenderTexture* target = RenderTexture::active();
    if (!target) {
        Debug::LogError("Texture2D.ReadPixels: texture '" + name() + "': no render texture is active");
        return;
    }
    // Both sides are compared, not just the pixel count: a 2x8 target has as many pixels as a 4x4
    // texture, but its rows would fall in the wrong places.
    if (target->width() != width_ || target->height() != height_) {
        Debug::LogError("Texture2D.ReadPixels: texture '" + name() + "' is " + std::to_string(width_) + "x" +
                        std::to_string(height_) + " but the active render texture is " +
                        std::to_string(target->width()) + "x" + std::to_string(target->height()));
        return;
    }
    pixels_ = target->pixels();
}

void Texture2D::Apply(bool makeNoLongerReadable) {
    if (!readable_) return;  // nothing left to upload
    // The copy must come before the clear below, or drawing would be left with no pixels.
    uploaded_ = pixels_;
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_.clear();
    }
}

}  // namespace engine
