/*
 * Registers the component type with the engine and adds no behaviour.
 */
#include "Ludrex/Scripts/Utils/OVManagerEditor.h"

#include "Engine/ComponentType.h"

ENGINE_COMPONENT(OVManagerEditor, 0)
