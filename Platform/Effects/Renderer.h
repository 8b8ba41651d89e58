#pragma once

#include <memory>
#include <vector>

#include "Effects/Material.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

// The solid a renderer draws. FromCollider takes the shape of the collider on the same object (a box
// of the object's scale when there is none); the others are the content's choice, of `size` about
// `center` in the object's own axes.
enum class RendererShape { FromCollider, Box, Sphere, Capsule, Plane };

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

    RendererShape shape() const { return shape_; }
    void SetShape(RendererShape shape) { shape_ = shape; }
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size) { size_ = size; }

    void Reflect(Reflector& reflector) override;

protected:
    Renderer() = default;

private:
    Material* OwnCopy(size_t slot);
    void DropUnusedCopies();

    std::vector<Ref<Material>> materials_;
    std::vector<std::unique_ptr<Material>> copies_;
    RendererShape shape_ = RendererShape::FromCollider;
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RendererShape, "FromCollider", "Box", "Sphere", "Capsule", "Plane")
