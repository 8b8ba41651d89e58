#pragma once

#include "Engine/Ref.h"
#include "Src/Scripts/Movable.h"

class AbilityManager;
class Ball;

// The player, as far as the game controller and the resources manager use it so far.
class Player : public Movable {
public:
    engine::Ref<AbilityManager> abilityManager;
    engine::Ref<Ball> ball;

    void InitGame();
    void StartGame();

    void Reflect(engine::Reflector& r) override;
};
