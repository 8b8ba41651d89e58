/*
 * Tells listeners when the element is destroyed, which lets SoundManager drop its pool entry.
 */
#include "Ludrex/Scripts/Sound/SoundElement.h"

#include "Engine/Objects/Reflector.h"

ENGINE_COMPONENT(SoundElement, 0)

void SoundElement::Reflect(engine::Reflector& r) {
    engine::Component::Reflect(r);
    r.Field("audioSource", audioSource);
}

void SoundElement::OnDestroy() {
    onDestroyAction.Invoke();
}
