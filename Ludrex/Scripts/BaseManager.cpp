/*
 * Keeps the root and the cross-promotion view in statics shared by the service components, and
 * turns the engine's quit and destroy callbacks into one hook that is skipped during shutdown.
 */
#include "Ludrex/Scripts/BaseManager.h"

#include <string>
#include <typeinfo>

#include "Engine/Objects/ComponentType.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/Ads.h"
#include "Ludrex/Scripts/OVManager.h"

// Only this sets the flag, so an override must call it too, or OnDestroyNotQuitting would run
// while the application quits.
void BaseManager::OnApplicationQuit() {
    isQuitting = true;
}

void BaseManager::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

void BaseManager::SetOvManager(OVManager* root) {
    OVMANAGER = root;
}

void BaseManager::SetCrossPromo(Ads* view) {
    CROSSPROMO = view;
}

OVConfig* BaseManager::config() const {
    return RootSlot(&OVManager::ovConfig, "ovConfig");
}

OVDataManager* BaseManager::data() const {
    return RootSlot(&OVManager::dataManager, "dataManager");
}

void BaseManager::ReportMissingSlot(std::string_view slotName) const {
    engine::Debug::LogError(
        "[Ludrex] " + engine::ShortTypeName(typeid(*this)) + " : the root has no " + std::string(slotName),
        this);
}
