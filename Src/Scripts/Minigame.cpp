#include "Src/Scripts/Minigame.h"

ENGINE_COMPONENT(Minigame, 0)
