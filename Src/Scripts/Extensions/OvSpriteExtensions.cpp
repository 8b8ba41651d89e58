/*
 * Copies a sprite along with its texture, so the result shares no pixels with the source; without
 * a texture it logs an error and returns null.
 */
#include "Src/Scripts/Extensions/OvSpriteExtensions.h"

#include "Engine/Runtime/Debug.h"
#include "Src/Scripts/Extensions/OvTexture2DExtensions.h"

std::unique_ptr<engine::Sprite> OvSpriteExtensions::Duplicate(const engine::Sprite& that) {
    const engine::Texture2D* texture = that.texture();
    if (!texture) {
        engine::Debug::LogError("OvSpriteExtensions.Duplicate: sprite '" + that.name() +
                                "' has no texture of pixels to copy");
        return nullptr;
    }
    auto copy = OvTexture2DExtensions::Duplicate(*texture);
    // The size is read before the move below empties the pointer. The new sprite spans the whole
    // texture with a centred pivot, whatever the source's were.
    const engine::Rect whole(engine::Vector2::zero(),
                             {static_cast<float>(copy->width()), static_cast<float>(copy->height())});
    return std::make_unique<engine::Sprite>(std::move(copy), whole, engine::Vector2(0.5f, 0.5f));
}
