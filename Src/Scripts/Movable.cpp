/*
 * Registers Movable, whose hooks are all empty, as an engine component.
 */
#include "Src/Scripts/Movable.h"

ENGINE_COMPONENT(Movable, 0)
