/*
 * Exposes the designer's values to the reflector; persistence is not among them, because the bonus
 * module sets it at run time.
 */
#include "Src/Packages/UIBonus/Scripts/Bonus.h"

#include "Engine/Objects/Reflector.h"

void Bonus::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("key", key);
    r.Field("sprite", sprite);
    r.Field("cost", cost);
}
