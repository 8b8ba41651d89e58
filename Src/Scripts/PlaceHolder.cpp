#include "Src/Scripts/PlaceHolder.h"

#include <string>

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"

ENGINE_COMPONENT(PlaceHolder, 0)

void PlaceHolder::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("category", category);
    r.Field("prefabs", prefabs);
}

void PlaceHolder::Start() {
    const auto index = static_cast<size_t>(category);
    if (index >= prefabs.size() || !prefabs[index]) {
        engine::Debug::LogError(
            "PlaceHolder: no template for category " + std::string(engine::EnumNames<Category>::names[index]),
            this);
        return;
    }
    // Only the position is taken: every spawned prop starts unrotated.
    Instantiate(*prefabs[index], transform().position(), engine::Quaternion::identity(),
                transform().parent());
    Destroy(&gameObject());
}
