/*
 * Registers the component and its reflected fields; at start the slot reads its world x and writes
 * it back through the private setter, which leaves y and z alone.
 */
#include "Src/Scripts/Capsule.h"

#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Transform.h"

ENGINE_COMPONENT(Capsule, 0)

void Capsule::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("unlocked", unlocked);
    r.Field("_offset", _offset);
    r.Field("unlockName", unlockName);
}

void Capsule::Start() {
    Offset(Offset());
}

float Capsule::Offset() const {
    return transform().position().x;
}

void Capsule::Offset(float x) {
    auto position = transform().position();
    position.x = x;
    transform().SetPosition(position);
}
