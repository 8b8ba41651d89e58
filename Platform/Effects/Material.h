#pragma once

#include <memory>

#include "Engine/Content/Asset.h"
#include "Engine/Math/Color.h"

namespace engine {

// How a surface looks: a colour. A content file with "type": "Material" and its "color".
class Material final : public ScriptableObject {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    // A separate material with the same look, named "<name> (Instance)".
    std::unique_ptr<Material> Copy() const;

    void Reflect(Reflector& reflector) override;

private:
    Color color_ = Color::white();
};

}  // namespace engine
