#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/RefRegistry.h"
#include "Engine/Objects/World.h"

namespace engine {

class Camera;
class VirtualCamera;

// Keeps the enabled cameras and virtual cameras, and after the late updates places the main camera
// at the live virtual camera's framing, shaken by its noise stage; when the live one changes, the
// main camera blends from where it was to the new framing over its blend time (eased in and out).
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
    struct Blend {
        Ref<VirtualCamera> to;  // the framing the last frame showed or blended towards
        Vector3 fromPosition;
        Quaternion fromRotation;
        float elapsed = 0.0f;
        float duration = 0.0f;  // 0: no blend under way
    };
    // The pose between the blend's start and the framing, and the blend advanced by a frame.
    void Blended(const Camera& camera, VirtualCamera& framing, Vector3& position, Quaternion& rotation);

    Blend blend_;
    RefRegistry<Camera> cameras_;
    RefRegistry<VirtualCamera> virtualCameras_;  // in the order they were enabled
};

}  // namespace engine
