#include "Src/Scripts/Menus/AMenu.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Src/Scripts/Game.h"
#include "UI/Button.h"

void AMenu::Display() {
    gameObject().SetActive(true);
}

void AMenu::Hide() {
    gameObject().SetActive(false);
}

AdsManager* AMenu::ads() const {
    auto* root = ovManager();
    if (root && root->adsManager) return root->adsManager.get();
    engine::Debug::LogError("The service root has no adsManager; " + name() + " cannot ask for adverts");
    return nullptr;
}

void AMenu::ListenLeaveAndSkip(const engine::Ref<engine::Button>& leave,
                               const engine::Ref<engine::Button>& skip) {
    if (leave) {
        leave->onClick.AddListener([this] {
            if (auto* service = ads()) service->ShowInterstitial([] { Game::Home(); });
        });
    }
    if (skip) {
        skip->onClick.AddListener([this] {
            if (auto* service = ads()) {
                service->ShowRewarded([](bool watched) {
                    if (watched) Game::Win();
                });
            }
        });
    }
}

void AMenu::UpdateSkip(const engine::Ref<engine::Button>& skip) const {
    if (!skip) return;
    auto* root = ovManager();
    auto* service = root ? root->adsManager.get() : nullptr;
    skip->SetInteractable(service && service->IsRewardBasedVideo());
}
