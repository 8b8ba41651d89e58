/*
 * Picks the nearest opponent once and hands it to both the player and the ball, null when none is
 * in range.
 */
#include "Src/Scripts/Player/Abilities/Shoot.h"

#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Shoot, 0)

void Shoot::Activate() {
    auto* footballer = player();
    if (!footballer) return;
    footballer->IsShooting(true);
    auto* target = NearestOpponent();
    footballer->Opponent = target;
    if (footballer->ball) footballer->ball->Shoot(Ball::TypeShoot::Shoot, target);
}
