#pragma once

#include <memory>
#include <vector>

#include "Effects/Material.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace engine {

// Draws its object with one material per slot while enabled. The shared materials are the
// assets themselves; material() and materials() give this renderer its own copies first (made
// once, on the first call), so that changing them changes no other renderer.
class Renderer : public Behaviour {
public:
    Material* sharedMaterial() const;
    // Puts the material in the first slot.
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);

    // This renderer's own copy of the first slot's material, or none when there is no material.
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // This renderer's own copies of every slot's material.
    std::vector<Material*> materials();
    void SetMaterials(std::vector<Ref<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    void Reflect(Reflector& reflector) override;

protected:
    Renderer() = default;

private:
    Material* OwnCopy(size_t slot);
    void DropUnusedCopies();

    std::vector<Ref<Material>> materials_;
    std::vector<std::unique_ptr<Material>> copies_;
};

}  // namespace engine
