/*
 * Writes the resource loader's log lines, staying silent without a root manager, without a
 * configuration or with the LDResourceLoad category off.
 */
#include "Ludrex/Scripts/Abstracts/AResourcesManager.h"

#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVManager.h"

void AResourcesManager::DebugLog(const std::string& message) {
    OVManager* root = OVManager::instance.get();
    OVConfig* config = root ? root->ovConfig.get() : nullptr;
    if (config && config->HasLog(OVConfig::LDResourceLoad)) {
        engine::Debug::Log("[Ludrex - Ressource Loader] " + message);
    }
}
