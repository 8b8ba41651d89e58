/*
 * Describes a colour as a content asset and makes independent copies of it, which the caller owns.
 */
#include "Effects/Material.h"

#include "Engine/Content/Resources.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_DATA_ASSET(Material)

std::unique_ptr<Material> Material::Copy() const {
    auto copy = std::make_unique<Material>();
    copy->SetName(name() + " (Instance)");
    // A field added to the look must be copied here as well as listed in Reflect.
    copy->color_ = color_;
    return copy;
}

void Material::Reflect(Reflector& reflector) {
    ScriptableObject::Reflect(reflector);
    reflector.Field("color", color_);
}

}  // namespace engine
