#include "Src/Scripts/Player/Player.h"

#include "Engine/Reflector.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Player/AbilityManager.h"
#include "Src/Scripts/Player/Detector.h"

ENGINE_COMPONENT(Player, 0)

void Player::InitGame() {}

void Player::StartGame() {}

void Player::IsPassing(bool value) {
    _isPassing = value;
}

engine::Collider* Player::Col() const {
    return nullptr;
}

void Player::FinalShoot() {}

void Player::FailedShot() {}

void Player::CalibratePositionAlly(float /*x*/) {}

void Player::LoosePlayer(bool /*resetCam*/) {}

void Player::Reflect(engine::Reflector& r) {
    Movable::Reflect(r);
    r.Field("abilityManager", abilityManager);
    r.Field("ball", ball);
    r.Field("detector", detector);
    r.Field("playerRange", playerRange);
    r.Field("maxSpeed", maxSpeed);
}
