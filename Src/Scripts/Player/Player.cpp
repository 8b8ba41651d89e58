#include "Src/Scripts/Player/Player.h"

#include "Engine/Reflector.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Player/AbilityManager.h"

ENGINE_COMPONENT(Player, 0)

void Player::InitGame() {}

void Player::StartGame() {}

void Player::Reflect(engine::Reflector& r) {
    Movable::Reflect(r);
    r.Field("abilityManager", abilityManager);
    r.Field("ball", ball);
}
