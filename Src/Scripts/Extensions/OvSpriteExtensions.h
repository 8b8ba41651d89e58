#pragma once

#include <memory>

#include "UI/Sprite.h"

// Copies of sprites.
class OvSpriteExtensions {
public:
    OvSpriteExtensions() = delete;

    // A sprite over a duplicate of the sprite's texture, covering all of it, pivot in the middle.
    // None (after an error line) for a sprite without a texture of pixels.
    static std::unique_ptr<engine::Sprite> Duplicate(const engine::Sprite& that);
};
