/*
 * Marks the player as shooting and stores the target before the kick; the ball itself is given no
 * target.
 */
#include "Src/Scripts/Player/Abilities/Lob.h"

#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Lob, 0)

void Lob::Activate() {
    auto* footballer = player();
    if (!footballer) return;
    footballer->IsShooting(true);
    footballer->Opponent = NearestOpponent();
    if (footballer->ball) footballer->ball->Shoot(Ball::TypeShoot::Lob, nullptr);
}
