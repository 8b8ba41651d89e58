#include "Ludrex/Scripts/BaseManager.h"

#include "Ludrex/Scripts/OVManager.h"

void BaseManager::OnApplicationQuit() {
    isQuitting = true;
}

void BaseManager::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

void BaseManager::SetOvManager(OVManager* root) {
    OVMANAGER = root;
}
