/*
 * Start gives a new level normal time with a 0.02 s physics step, then makes the ability buttons
 * usable again, except locked ones, through the game controller.
 */
#include "Src/Scripts/Map/Map.h"

#include "Engine/Runtime/Debug.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/MenuGame.h"

ENGINE_COMPONENT(Map, 0)

void Map::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("colorMap", colorMap);
}

void Map::Start() {
    auto* controller = game();
    if (!controller) {
        engine::Debug::LogError("Map: no game controller in the scene to start the level", this);
        return;
    }
    controller->SlowMotion(1.0f);
    if (controller->menuGame) controller->menuGame->HideAllButtons(false);
}
