/*
 * Owns the temporary render targets in one process-wide list and remembers the active target
 * through a handle that does not own it. Creating a temporary adds it to the list, and releasing
 * it destroys it there. Targets made directly belong to their makers and never enter the list.
 */
#include "Engine/Content/RenderTexture.h"

#include <algorithm>
#include <memory>

#include "Engine/Objects/Ref.h"

namespace engine {

namespace {

// The targets are held by pointer so that references handed out earlier stay valid when the vector
// grows.
std::vector<std::unique_ptr<RenderTexture>>& Temporaries() {
    static std::vector<std::unique_ptr<RenderTexture>> pool;
    return pool;
}

Ref<RenderTexture>& ActiveTarget() {
    static Ref<RenderTexture> target;
    return target;
}

}  // namespace

// Sizes below 1 become 1, so -5 by 0 gives one clear pixel. The pixel count uses the clamped
// members, which must therefore stay declared before the pixels.
RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::clear()) {}

RenderTexture& RenderTexture::GetTemporary(int width, int height) {
    Temporaries().push_back(std::make_unique<RenderTexture>(width, height));
    return *Temporaries().back();
}

// Matches by address; the caller's reference to a temporary is dangling afterwards.
void RenderTexture::ReleaseTemporary(RenderTexture& texture) {
    // Freeing it makes every handle to it, the active target's included, read as absent.
    std::erase_if(Temporaries(), [&texture](const auto& held) { return held.get() == &texture; });
}

size_t RenderTexture::TemporaryCount() {
    return Temporaries().size();
}

RenderTexture* RenderTexture::active() {
    return ActiveTarget().get();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    ActiveTarget() = texture;
}

}  // namespace engine
