#pragma once

#include <vector>

#include "Engine/Content/Asset.h"
#include "Engine/Math/Color.h"

namespace engine {

// A picture held as pixels, row by row from the lower-left corner. It keeps two copies, as a phone
// does: the readable one that scripts change, and the uploaded one that drawing uses, which Apply
// brings up to date. A texture made no longer readable keeps only the uploaded copy.
class Texture2D final : public Asset {
public:
    // A readable texture of clear pixels; sizes below 1 become 1.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isReadable() const { return readable_; }

    // The readable pixels; none (after an error line) when the texture is not readable.
    std::vector<Color> GetPixels() const;
    // Replaces every readable pixel; refused with an error line when the count is not width × height
    // or the texture is not readable.
    void SetPixels(const std::vector<Color>& pixels);
    // Copies the active render texture into the readable pixels; it must have this texture's size.
    void ReadPixels();
    // Uploads the readable pixels; afterwards, if asked, drops them so that the texture is no longer
    // readable.
    void Apply(bool makeNoLongerReadable = false);

    // What drawing sees: the pixels as last uploaded.
    const std::vector<Color>& uploadedPixels() const { return uploaded_; }

private:
    bool CheckReadable(const char* operation) const;

    int width_;
    int height_;
    bool readable_ = true;
    std::vector<Color> pixels_;
    std::vector<Color> uploaded_;
};

}  // namespace engine
