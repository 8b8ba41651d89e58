/*
 * Both hooks only write a line to the log.
 */
#include "Src/Scripts/RewardScript/Bear.h"

#include "Engine/Runtime/Debug.h"

ENGINE_COMPONENT(Bear, 0)

void Bear::Activate() {
    engine::Debug::Log("bear activated");
}

void Bear::Deactivate() {
    engine::Debug::Log("bear deactivated");
}
