#include "Src/Scripts/Ball.h"

ENGINE_COMPONENT(Ball, 0)
