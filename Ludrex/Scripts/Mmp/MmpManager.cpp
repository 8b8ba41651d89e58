#include "Ludrex/Scripts/Mmp/MmpManager.h"

#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(MmpManager, -15)

void MmpManager::Awake() {
    if (auto* root = ovManager()) root->mmpManager = this;
}

void MmpManager::Init() {}

void MmpManager::SendEvent(std::string_view /*name*/) {}
