#pragma once

#include "Engine/Objects/Component.h"

namespace engine {

// The real camera: what the screen shows is seen from its transform. A live virtual camera
// places the main camera every frame; when another one goes live, the main camera glides from
// where it was to the new framing over blendTime seconds of real time (0: it cuts), so that a blend
// that begins in slow motion ends as quickly as any other.
class Camera final : public Behaviour {
public:
    // The first enabled camera tagged "MainCamera", or none.
    static Camera* main();

    float blendTime() const { return blendTime_; }
    void SetBlendTime(float seconds) { blendTime_ = seconds; }

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float blendTime_ = 0.0f;
};

}  // namespace engine
