/*
 * Reads and changes a renderer's materials by two routes. The colour setters go through
 * materials(), whereas the opacity read and the full replacement work on the shared ones.
 */
#include "Src/Scripts/Extensions/OvRendererExtensions.h"

#include <vector>

#include "Effects/Material.h"
#include "Effects/Renderer.h"

float OvRendererExtensions::GetOpacity(const engine::Renderer& that) {
    // The shared material reads the same as the renderer's own copy and needs no copy made.
    const engine::Material* first = that.sharedMaterial();
    return first ? first->color().a : 0.0f;
}

void OvRendererExtensions::SetOpacity(engine::Renderer& that, float a) {
    for (engine::Material* material : that.materials()) {
        // A slot may be empty; it is skipped so that the remaining materials still change.
        if (!material) continue;
        engine::Color color = material->color();
        color.a = a;
        material->SetColor(color);
    }
}

void OvRendererExtensions::SetColor(engine::Renderer& that, const engine::Color& color) {
    for (engine::Material* material : that.materials()) {
        if (material) material->SetColor(color);
    }
}

void OvRendererExtensions::ChangeAllMaterial(engine::Renderer& that, engine::Material& m) {
    // The list is as long as the present one: three slots give three references to `m`, and a
    // renderer without slots stays without.
    that.SetSharedMaterials(std::vector<engine::Ref<engine::Material>>(that.sharedMaterials().size(), &m));
}
