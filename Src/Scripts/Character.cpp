/*
 * Registers the component and hands its fields to the reflector after the base class's own, each
 * under its member name; there is no behaviour here beyond that.
 */
#include "Src/Scripts/Character.h"

#include "Effects/ParticleSystem.h"
#include "Engine/Objects/Reflector.h"

ENGINE_COMPONENT(Character, 0)

void Character::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("label", label);
    r.Field("charge", charge);
    r.Field("speedParticle", speedParticle);
    r.Field("electricTrail", electricTrail);
    r.Field("iceTrail", iceTrail);
    r.Field("evolutionParticle", evolutionParticle);
    r.Field("Shield", Shield);
    r.Field("dribble", dribble);
    r.Field("posWolf", posWolf);
}
