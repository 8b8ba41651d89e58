/*
 * Registers the empty Mortar script as an engine component.
 */
#include "Src/Scripts/Mortar.h"

ENGINE_COMPONENT(Mortar, 0)
