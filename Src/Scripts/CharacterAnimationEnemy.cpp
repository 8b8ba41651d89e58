/*
 * Registers the component and binds its two events by name; a footstep makes the same sound call
 * as the player's model does.
 */
#include "Src/Scripts/CharacterAnimationEnemy.h"

#include "Engine/Objects/Reflector.h"

ENGINE_COMPONENT(CharacterAnimationEnemy, 0)

void CharacterAnimationEnemy::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Method("FootstepSound", [this] { FootstepSound(); });
    r.Method("EndStumble", [this] { EndStumble(); });
}

void CharacterAnimationEnemy::FootstepSound() {
    PlayVariant("Footstep_Grass", 4, 0.1f);
}
