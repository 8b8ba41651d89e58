#include "Src/Scripts/Menus/MenuGame.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Reflector.h"
#include "Src/Scripts/Minigame.h"

ENGINE_COMPONENT(MenuGame, 0)

void MenuGame::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("SuperShotUI", SuperShotUI);
}

void MenuGame::InitMenuGame() {
    Reset();
    _pointStyle = 0;
}

void MenuGame::Reset() {
    if (SuperShotUI) SuperShotUI->gameObject().SetActive(false);
}

void MenuGame::HideAllButtons(bool /*isLock*/) {}

void MenuGame::BallNear(bool /*isNear*/) {}

void MenuGame::ChangePointStyle(int point) {
    _pointStyle = std::clamp(_pointStyle + point, 0, 100);
}
