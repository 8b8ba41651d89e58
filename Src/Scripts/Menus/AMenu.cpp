/*
 * Switches a screen's object on or off and wires the two advert buttons, whose effect on the game
 * comes from the advert service's callbacks and not from the press itself.
 */
#include "Src/Scripts/Menus/AMenu.h"

#include "Engine/Objects/GameObject.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Scripts/Game.h"
#include "UI/Button.h"

void AMenu::Display() {
    gameObject().SetActive(true);
}

void AMenu::Hide() {
    gameObject().SetActive(false);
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
            // Without an advert service a press does nothing; an unfinished video leaves the state
            // unchanged.
            if (auto* service = ads()) {
                service->ShowRewarded([](bool watched) {
                    if (watched) Game::Win();
                });
            }
        });
    }
}
