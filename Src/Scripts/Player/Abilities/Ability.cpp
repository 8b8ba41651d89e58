#include "Src/Scripts/Player/Abilities/Ability.h"

ENGINE_COMPONENT(Ability, 0)

void Ability::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("abilityState", abilityState);
    r.Field("sprite", sprite);
    r.Field("unlockPercentage", unlockPercentage);
    r.Field("needReward", needReward);
    r.Field("timeFillAmount", timeFillAmount);
}
