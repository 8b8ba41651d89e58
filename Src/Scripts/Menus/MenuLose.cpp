#include "Src/Scripts/Menus/MenuLose.h"

#include "Engine/Reflector.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Src/Scripts/Game.h"
#include "UI/Button.h"

ENGINE_COMPONENT(MenuLose, 0)

void MenuLose::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("bRetry", bRetry);
    r.Field("bSkip", bSkip);
}

void MenuLose::Start() {
    if (bRetry) {
        bRetry->onClick.AddListener([this] {
            if (auto* service = ads()) service->ShowInterstitial([] { Game::Home(); });
        });
    }
    if (bSkip) {
        bSkip->onClick.AddListener([this] {
            if (auto* service = ads()) {
                service->ShowRewarded([](bool watched) {
                    if (watched) Game::Win();
                });
            }
        });
    }
}

void MenuLose::Update() {
    if (!bSkip) return;
    auto* root = ovManager();
    auto* service = root ? root->adsManager.get() : nullptr;
    bSkip->SetInteractable(service && service->IsRewardBasedVideo());
}
