/*
 * Connects the home screen's buttons to the level, the settings and the two showrooms. Start adds
 * the click listeners and tests each button first, so a scene that lacks one still starts. Play
 * goes through OnPlay, which chooses between the chest screen and the level at the moment of the
 * press.
 */
#include "Src/Scripts/Menus/MenuHome.h"

#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Settings/SettingManager.h"
#include "Src/Packages/UIBonus/Scripts/Reward/BMReward.h"
#include "Src/Packages/UIChest/Scripts/ChestManager.h"
#include "Src/Scripts/Game.h"
#include "UI/Button.h"

ENGINE_COMPONENT(MenuHome, 0)

void MenuHome::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("bPlay", bPlay);
    r.Field("bSetting", bSetting);
    r.Field("bSkinBalls", bSkinBalls);
    r.Field("bSkinPlayer", bSkinPlayer);
    r.Field("bonusMenuReward", bonusMenuReward);
}

void MenuHome::OnPlay() {
    if (auto* chests = ChestManager::Instance(); chests && chests->IsChestDue()) return chests->ShowChest();
    if (auto* service = ads()) service->ShowInterstitial([] { Game::Play(); });
}

void MenuHome::Start() {
    if (bPlay) {
        bPlay->onClick.AddListener([this] { OnPlay(); });
    }
    if (bSetting) {
        bSetting->onClick.AddListener([this] {
            // The settings menu is looked up at each click, not in Start; without a manager or a
            // menu the press does nothing.
            if (auto* settings = ovManager() ? ovManager()->settingManager.get() : nullptr) settings->Show();
        });
    }
    if (bSkinBalls) bSkinBalls->onClick.AddListener([] { Game::SkinBalls(); });
    if (bSkinPlayer) bSkinPlayer->onClick.AddListener([] { Game::SkinPlayer(); });
}
