#pragma once

#include "Engine/Objects/Component.h"

namespace engine {

// The real camera: what the screen shows is seen from its transform. A live virtual camera
// places the main camera every frame.
class Camera final : public Behaviour {
public:
    // The first enabled camera tagged "MainCamera", or none.
    static Camera* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
