/*
 * Builds the provider list in Awake from the configuration, then passes each call on to the
 * entries that still exist. Without an enabled provider the list stays empty, yet Init still
 * raises OnMmpsInit.
 */
#include "Ludrex/Scripts/Mmp/MmpManager.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/Mmp/TenjinManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(MmpManager, -15)

void MmpManager::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("tenjinManager", tenjinManager);
}

void MmpManager::Awake() {
    if (auto* root = ovManager()) root->mmpManager = this;
    const OVConfig* configuration = config();
    if (configuration && configuration->MmpTenjin && tenjinManager) {
        _mmps.emplace_back(tenjinManager.get());
    }
}

void MmpManager::Init() {
    for (auto& mmp : _mmps) {
        if (!mmp) continue;
        // The provider's object is made active before its Init runs.
        mmp->gameObject().SetActive(true);
        mmp->Init();
    }
    OnMmpsInit.Invoke();
    // IsInit() turns true only once the Invoke above has returned.
    _isInit = true;
}

void MmpManager::SendEvent(std::string_view eventName) {
    for (auto& mmp : _mmps) {
        if (mmp) mmp->SendEvent(eventName);
    }
}

void MmpManager::SetConsent(bool consent) {
    for (auto& mmp : _mmps) {
        if (mmp) mmp->SetConsent(consent);
    }
}
