/*
 * Registers a boot hook during static initialisation; the hook loads the root template,
 * instantiates it and keeps the copy across scene loads.
 */
#include "Ludrex/Scripts/OVBootstrapper.h"

#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/OVManager.h"

namespace {
// The variable exists only for the side effect of its initialiser.
[[maybe_unused]] const bool registered = [] {
    engine::World::AddBootHook(OVBootstrapper::ExecuteOVManager);
    return true;
}();
}  // namespace

void OVBootstrapper::ExecuteOVManager() {
    // A root that already exists is kept, so a repeated call creates no second one.
    if (OVManager::instance) return;
    auto* root = engine::Resources::Load<engine::GameObject>("OVManager");
    if (!root) {
        engine::Debug::LogError(
            "[Ludrex] OVBootstrapper : no resource template \"OVManager\"; the services do not run");
        return;
    }
    auto& created = engine::Object::Instantiate(*root);
    engine::Object::DontDestroyOnLoad(&created);
}
