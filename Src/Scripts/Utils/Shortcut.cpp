/*
 * Registers the marker component with the engine and adds nothing else.
 */
#include "Src/Scripts/Utils/Shortcut.h"

ENGINE_COMPONENT(Shortcut, 0)
