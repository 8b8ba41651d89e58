/*
 * Both hooks only write a line to the log, without touching the player.
 */
#include "Src/Scripts/RewardScript/Hotdog.h"

#include "Engine/Runtime/Debug.h"

ENGINE_COMPONENT(Hotdog, 0)

void Hotdog::Activate() {
    engine::Debug::Log("hotdog activated");
}

void Hotdog::Deactivate() {
    engine::Debug::Log("hotdog deactivated");
}
