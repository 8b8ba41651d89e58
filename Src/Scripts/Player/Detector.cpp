#include "Src/Scripts/Player/Detector.h"

#include "Engine/Reflector.h"

ENGINE_COMPONENT(Detector, 0)

void Detector::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("nearBut", nearBut);
}
