/*
 * Fills in a Hold that gives the buttons back halfway through the one-second hold.
 */
#include "Src/Scripts/Player/Abilities/Dribble.h"

#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Dribble, 0)

void Dribble::Activate() {
    HoldBall({.localPosition = {0.0f, 0.5f, 0.0f},
              .buttonsBack = 0.5f,
              .release = 1.0f,
              .flag = &Player::IsDribbling});
}
