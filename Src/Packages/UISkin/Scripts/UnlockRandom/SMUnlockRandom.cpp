/*
 * Draws a random locked skin ahead of time and, for a watched rewarded video, selects it, which
 * also unlocks it. _toUnlock holds the pending skin between presses.
 */
#include "Src/Packages/UISkin/Scripts/UnlockRandom/SMUnlockRandom.h"

#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Packages/UISkin/Scripts/Skin.h"
#include "Src/Packages/UISkin/Scripts/SkinModule.h"
#include "UI/Button.h"

ENGINE_COMPONENT(SMUnlockRandom, 0)

void SMUnlockRandom::Reflect(engine::Reflector& r) {
    SkinMenu::Reflect(r);
    r.Field("bUnlock", bUnlock);
}

void SMUnlockRandom::Start() {
    SkinMenu::Start();
    _toUnlock = SkinModule::GetRandomLockedSkin();
    if (_toUnlock && bUnlock) bUnlock->onClick.AddListener([this] { Unlock(); });
}

// Once every skin is unlocked there is nothing left to draw and a press does nothing.
void SMUnlockRandom::Unlock() {
    if (!_toUnlock) return;
    if (auto* service = ads()) {
        service->ShowRewarded([this](bool watched) {
            // Checked again, because the callback may run some time after the press.
            if (!watched || !_toUnlock) return;
            SkinModule::SetSkin(_toUnlock->key);
            // Drawn after SetSkin has stored the unlock, so the same skin cannot come up again;
            // null once none is locked.
            _toUnlock = SkinModule::GetRandomLockedSkin();
            UpdateSkinsUI();
        });
    }
}
