#pragma once

#include "Engine/Math/Color.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

// Colour and material changes of a renderer. Colour changes go to the renderer's own copies of its
// materials, so that other renderers sharing them are left alone.
class OvRendererExtensions {
public:
    OvRendererExtensions() = delete;

    // The alpha of the first material's colour; 0 without a material.
    static float GetOpacity(const engine::Renderer& that);
    // Every material keeps its red, green and blue and takes the alpha `a`.
    static void SetOpacity(engine::Renderer& that, float a);
    static void SetColor(engine::Renderer& that, const engine::Color& color);
    // `m` in every material slot; the number of slots stays.
    static void ChangeAllMaterial(engine::Renderer& that, engine::Material& m);
};
