#include "Src/Scripts/Player/AbilityManager.h"

#include "Engine/Reflector.h"

ENGINE_COMPONENT(AbilityManager, 0)

void AbilityManager::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("abilities", abilities);
}
