#include "Src/Scripts/Menus/AMenu.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Ludrex/Scripts/OVManager.h"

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
