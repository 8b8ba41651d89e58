#include "Src/Scripts/Opponent.h"

#include "Animation/Animator.h"
#include "Engine/Objects/GameObject.h"

ENGINE_COMPONENT(Opponent, 0)

void Opponent::Awake() {
    OVBehaviour::Awake();
    anim = GetComponentInChildren<engine::Animator>(true);
}

void Opponent::Pushback(int /*power*/) {}

void Opponent::FallCharacter(float /*intensity*/) {}

void Opponent::RedCardStun() {}

void Opponent::Froze() {}

void Opponent::FallInLove() {}
