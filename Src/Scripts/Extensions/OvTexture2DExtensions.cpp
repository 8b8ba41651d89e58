/*
 * Copies and recolours textures on the CPU side. Pixel edits go through an array taken from the
 * texture and written back, while a source that cannot be read takes a detour through a render
 * texture.
 */
#include "Src/Scripts/Extensions/OvTexture2DExtensions.h"

#include <algorithm>
#include <vector>

#include "Engine/Content/Graphics.h"
#include "Engine/Content/RenderTexture.h"

std::unique_ptr<engine::Texture2D> OvTexture2DExtensions::Duplicate(const engine::Texture2D& that) {
    auto copy = std::make_unique<engine::Texture2D>(that.width(), that.height());
    copy->SetPixels(that.GetPixels());
    return copy;
}

void OvTexture2DExtensions::ReplaceColor(engine::Texture2D& that, const engine::Color& color,
                                         const engine::Color& colorReplace) {
    // This vector is the function's own copy, so the replacement reaches the texture only through
    // the SetPixels below.
    std::vector<engine::Color> pixels = that.GetPixels();
    // Color's equality is the squared four-channel difference below 1e-10.
    std::ranges::replace(pixels, color, colorReplace);
    that.SetPixels(pixels);
}

std::unique_ptr<engine::Texture2D> OvTexture2DExtensions::DuplicateReadable(const engine::Texture2D& that) {
    engine::RenderTexture& drawn = engine::RenderTexture::GetTemporary(that.width(), that.height());
    engine::Graphics::Blit(that, drawn);
    engine::RenderTexture* previous = engine::RenderTexture::active();
    // ReadPixels takes its data from the active render texture, so the drawn one must be active
    // before the call.
    engine::RenderTexture::SetActive(&drawn);
    auto copy = std::make_unique<engine::Texture2D>(that.width(), that.height());
    copy->ReadPixels();
    copy->Apply();
    // The earlier target comes back before the release, so the temporary is not left active once
    // it is given up.
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(drawn);
    return copy;
}
