#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Animator;
}

// A crowd member: it picks one of three idle animations when it starts.
class Public : public OVBehaviour {
public:
    engine::Ref<engine::Animator> anim;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
