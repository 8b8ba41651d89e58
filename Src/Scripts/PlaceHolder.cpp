#include "Src/Scripts/PlaceHolder.h"

#include <string>

#include "Engine/Math/Quaternion.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Runtime/Debug.h"

ENGINE_COMPONENT(PlaceHolder, 0)

namespace {
// A broken content file can give a number that names no category: it is shown as the number.
std::string NameOf(PlaceHolder::Category category) {
    const auto names = engine::EnumNames<PlaceHolder::Category>::names;
    const auto index = static_cast<size_t>(category);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(category));
}
}  // namespace

void PlaceHolder::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("category", category);
    r.Field("prefabs", prefabs);
}

void PlaceHolder::Start() {
    const auto index = static_cast<size_t>(category);
    if (index >= prefabs.size() || !prefabs[index]) {
        engine::Debug::LogError("PlaceHolder: no template for category " + NameOf(category), this);
        return;
    }
    // Only the position is taken: every spawned prop starts unrotated.
    Instantiate(*prefabs[index], transform().position(), engine::Quaternion::identity(),
                transform().parent());
    Destroy(&gameObject());
}
