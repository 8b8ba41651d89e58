/*
 * Sends Next to the home screen once the interstitial calls back; without a button, Start has
 * nothing to connect.
 */
#include "Src/Scripts/Menus/MenuWin.h"

#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Src/Scripts/Game.h"
#include "UI/Button.h"

ENGINE_COMPONENT(MenuWin, 0)

void MenuWin::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("bNext", bNext);
}

void MenuWin::Start() {
    if (!bNext) return;
    bNext->onClick.AddListener([this] {
        if (auto* service = ads()) service->ShowInterstitial([] { Game::Home(); });
    });
}
