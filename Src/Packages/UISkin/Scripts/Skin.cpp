/*
 * Registers the skin component and exposes its key, sprite and cost to the reflector.
 */
#include "Src/Packages/UISkin/Scripts/Skin.h"

#include "Engine/Objects/Reflector.h"
#include "UI/Sprite.h"

ENGINE_COMPONENT(Skin, 0)

void Skin::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("key", key);
    r.Field("sprite", sprite);
    r.Field("cost", cost);
}
