/*
 * Holds a renderer's material slots and the private copies made from them. A slot points either at
 * a shared asset or at a copy owned by copies_, and each setter ends by freeing the copies that no
 * slot uses any more.
 */
#include "Effects/Renderer.h"

#include <algorithm>

#include "Engine/Objects/Reflector.h"

namespace engine {

Material* Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().get();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (materials_.empty())
        materials_.emplace_back(material);
    else
        materials_.front() = material;
    // Must follow the assignment, since a copy is kept only while a slot points at it. Pointers
    // that material() returned for a dropped copy dangle afterwards.
    DropUnusedCopies();
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    materials_ = std::move(materials);
    DropUnusedCopies();
}

Material* Renderer::material() {
    return materials_.empty() ? nullptr : OwnCopy(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> own;
    for (size_t slot = 0; slot < materials_.size(); ++slot) own.push_back(OwnCopy(slot));
    return own;
}

Material* Renderer::OwnCopy(size_t slot) {
    auto* current = materials_[slot].get();
    if (!current) return nullptr;
    const bool owned = std::ranges::any_of(copies_, [&](const auto& copy) { return copy.get() == current; });
    if (owned) return current;
    copies_.push_back(current->Copy());
    // The slot now refers to the copy, so the next call finds it owned and returns it. Two slots
    // sharing one asset get separate copies.
    materials_[slot] = copies_.back().get();
    return copies_.back().get();
}

void Renderer::DropUnusedCopies() {
    std::erase_if(copies_, [&](const auto& copy) {
        return std::ranges::none_of(materials_,
                                    [&](const Ref<Material>& slot) { return slot == copy.get(); });
    });
}

void Renderer::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("materials", materials_);
    reflector.Field("shape", shape_);
    reflector.Field("center", center_);
    reflector.Field("size", size_);
}

}  // namespace engine
