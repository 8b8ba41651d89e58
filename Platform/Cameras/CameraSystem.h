#pragma once

#include "Engine/Objects/RefRegistry.h"
#include "Engine/Objects/World.h"

namespace engine {

class Camera;
class VirtualCamera;

// Keeps the enabled cameras and virtual cameras, and after the late updates places the main camera
// at the live virtual camera's framing, shaken by its noise stage.
class CameraSystem final : public WorldSystem {
public:
    void Add(Camera& camera);
    void Remove(const Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(const VirtualCamera& camera);

    Camera* mainCamera() const;
    // The camera the screen shows: the main camera, else the first enabled one, else none.
    Camera* screenCamera() const;
    // The most recently enabled virtual camera that is still enabled, or none.
    VirtualCamera* live() const;

    void AfterLateUpdate() override;

private:
    RefRegistry<Camera> cameras_;
    RefRegistry<VirtualCamera> virtualCameras_;  // in the order they were enabled
};

}  // namespace engine
