#pragma once

#include "Engine/Ref.h"
#include "Src/Scripts/Movable.h"

namespace engine {
class Collider;
}
class AbilityManager;
class Ball;
class Detector;

// The player, as far as the game controller and the resources manager use it so far.
class Player : public Movable {
public:
    engine::Ref<AbilityManager> abilityManager;
    engine::Ref<Ball> ball;
    engine::Ref<Detector> detector;
    float playerRange = 40.0f;
    float maxSpeed = 0.0f;

    bool IsGiant() const { return _isGiant; }
    bool IsShield() const { return _isShield; }
    bool IsElectric() const { return _isElectric; }
    bool IsIce() const { return _isIce; }
    bool IsPassing() const { return _isPassing; }
    void IsPassing(bool value);
    bool IsDribbling() const { return _isDribbling; }
    bool IsJuggling() const { return _isJuggling; }
    bool IsLose() const { return _isLose; }
    engine::Collider* Col() const;

    void InitGame();
    void StartGame();
    void FinalShoot();
    void FailedShot();
    void CalibratePositionAlly(float x);
    void LoosePlayer(bool resetCam = true);

    void Reflect(engine::Reflector& r) override;

private:
    bool _isGiant = false;
    bool _isShield = false;
    bool _isElectric = false;
    bool _isIce = false;
    bool _isPassing = false;
    bool _isDribbling = false;
    bool _isJuggling = false;
    bool _isLose = false;
};
