/*
 * Gives the player and the ball the same upward impulse of 7, so the speed each gains depends on
 * its mass. IsJumping, set before the push, turns down further jumps until it is cleared.
 */
#include "Src/Scripts/Player/Abilities/Jump.h"

#include "Physics/Rigidbody.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Jump, 0)

void Jump::Activate() {
    auto* footballer = player();
    if (!footballer || footballer->IsJumping()) return;
    footballer->IsJumping(true);
    const engine::Vector3 impulse{0.0f, 7.0f, 0.0f};
    const auto at = transform().position();
    if (footballer->Rb()) footballer->Rb()->AddForceAtPosition(impulse, at, engine::ForceMode::Impulse);
    if (footballer->ball && footballer->ball->Rb()) {
        footballer->ball->Rb()->AddForceAtPosition(impulse, at, engine::ForceMode::Impulse);
    }
}
