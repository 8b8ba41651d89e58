/*
 * Registers a behaviour that has no code of its own.
 */
#include "Ludrex/Scripts/Utils/OVManagerEditor.h"

#include "Engine/Objects/ComponentType.h"

ENGINE_COMPONENT(OVManagerEditor, 0)
