#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Objects/Component.h"

namespace engine {

// The root of a user-interface tree. It fills the screen, measured in canvas units: screen pixels
// divided by the scale factor of the canvas scaler on the same object (1 without one).
class Canvas final : public Behaviour {
public:
    float scaleFactor() const;
    // The screen in canvas units.
    Vector2 size() const;
};

}  // namespace engine
