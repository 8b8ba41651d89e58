/*
 * Puts itself on the root, then starts the social SDK if the configuration has an app id, and
 * reports the activation once the SDK is ready. While the SDK covers the game, its visibility
 * callback sets the time scale to zero.
 */
#include "Ludrex/Scripts/FBManager.h"

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Sdk/SocialSdk.h"

ENGINE_COMPONENT(FBManager, -15)

void FBManager::Awake() {
    if (auto* root = ovManager()) root->fbManager = this;
    const OVConfig* configuration = config();
    if (!configuration || configuration->FbAppId.empty()) {
        OVConfig::LogWarning("[Facebook] not init");
        return;
    }
    _isEnable = true;
    auto& sdk = engine::SocialSdk::instance();
    // An SDK that is already running needs no second Init, so the activation is reported directly.
    if (sdk.IsInitialized()) {
        InitCallback();
        return;
    }
    // The callbacks can fire after this component is destroyed, so they hold a Ref and test it
    // instead of capturing this.
    const engine::Ref<FBManager> self(this);
    sdk.Init(
        "en_US",
        [self](bool isGameShown) {
            if (self) self->OnHideUnity(isGameShown);
        },
        [self] {
            if (self) self->InitCallback();
        });
}

void FBManager::InitCallback() {
    if (!_isEnable) return;
    auto& sdk = engine::SocialSdk::instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        engine::Debug::Log("Failed to Initialize the Facebook SDK");
    }
}

void FBManager::OnHideUnity(bool isGameShown) {
    if (!_isEnable) return;
    // The value before hiding is not restored: the game always comes back at full speed.
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}
