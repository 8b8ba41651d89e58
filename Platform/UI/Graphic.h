#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Objects/Component.h"

namespace engine {

// Something drawn on a canvas: its colour, and whether it catches touches (a button whose image
// does not lets touches through to what lies below).
class Graphic : public Behaviour {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool catchesTouches) { raycastTarget_ = catchesTouches; }

    void Reflect(Reflector& reflector) override;

protected:
    Graphic() = default;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
