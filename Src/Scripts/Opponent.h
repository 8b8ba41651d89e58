#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Animator;
}

// An opposing footballer made by a level's placeholder. It answers the player's contact rules; so
// far none of these reactions does anything beyond being callable.
class Opponent : public OVBehaviour {
public:
    engine::Ref<engine::Animator> anim;

    virtual void Pushback(int power);
    virtual void FallCharacter(float intensity = 1.0f);
    virtual void RedCardStun();
    virtual void Froze();
    virtual void FallInLove();

    void Awake() override;
};
