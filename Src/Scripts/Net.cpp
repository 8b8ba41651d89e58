/*
 * Exposes the net's targets and marker to the reflector and hides the marker as it wakes.
 */
#include "Src/Scripts/Net.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"

ENGINE_COMPONENT(Net, 0)

void Net::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("posShoots", posShoots);
    r.Field("shoot", shoot);
}

void Net::Awake() {
    OVBehaviour::Awake();
    if (shoot) shoot->SetActive(false);
}
