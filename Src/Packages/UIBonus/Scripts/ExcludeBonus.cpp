/*
 * Exposes the excluded keys to the reflector; they must match a Bonus key exactly to take effect.
 */
#include "Src/Packages/UIBonus/Scripts/ExcludeBonus.h"

#include "Engine/Objects/Reflector.h"

ENGINE_COMPONENT(ExcludeBonus, 0)

void ExcludeBonus::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("bonuses", bonuses);
}
