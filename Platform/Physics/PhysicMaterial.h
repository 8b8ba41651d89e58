#pragma once

#include "Engine/Content/Asset.h"

namespace engine {

// How a collider's surface bounces and grips. Two touching surfaces use the average of their values.
class PhysicMaterial : public ScriptableObject {
public:
    static constexpr float kDefaultFriction = 0.6f;
    static constexpr float kDefaultBounciness = 0.0f;

    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    void SetFriction(float friction);
    void SetBounciness(float bounciness);

    void Reflect(Reflector& reflector) override;

private:
    float friction_ = kDefaultFriction;
    float bounciness_ = kDefaultBounciness;
};

}  // namespace engine
