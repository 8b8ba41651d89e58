#include "Src/Scripts/Minigame.h"

ENGINE_COMPONENT(Minigame, 0)

void Minigame::BeginUnlock() {}

void Minigame::TextNiceShot(bool /*isActive*/) {}
