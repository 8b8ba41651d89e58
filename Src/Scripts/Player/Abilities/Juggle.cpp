/*
 * Fills in a Hold that keeps the buttons away for its whole three seconds.
 */
#include "Src/Scripts/Player/Abilities/Juggle.h"

#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Juggle, 0)

void Juggle::Activate() {
    HoldBall({.localPosition = engine::Vector3::zero(),
              .buttonsBack = 3.0f,
              .release = 3.0f,
              .flag = &Player::IsJuggling});
}
