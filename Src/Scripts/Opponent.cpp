#include "Src/Scripts/Opponent.h"

ENGINE_COMPONENT(Opponent, 0)

void Opponent::Pushback(int /*intensity*/) {}

void Opponent::FallInLove() {}

void Opponent::FallCharacter(float /*intensity*/) {}
