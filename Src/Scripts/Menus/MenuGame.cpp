#include "Src/Scripts/Menus/MenuGame.h"

ENGINE_COMPONENT(MenuGame, 0)

void MenuGame::InitMenuGame() {}

void MenuGame::HideAllButtons(bool /*isLock*/) {}
