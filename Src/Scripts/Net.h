#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The goal's net: fixed shot targets inside the goal and a shot marker that stays hidden.
class Net : public OVBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> posShoots;
    engine::Ref<engine::GameObject> shoot;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};
