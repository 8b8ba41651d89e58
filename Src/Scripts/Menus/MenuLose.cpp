/*
 * Passes the two buttons to helpers of AMenu, once for their clicks and every frame for the skip
 * button's state.
 */
#include "Src/Scripts/Menus/MenuLose.h"

#include "Engine/Objects/Reflector.h"
#include "UI/Button.h"

ENGINE_COMPONENT(MenuLose, 0)

void MenuLose::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("bRetry", bRetry);
    r.Field("bSkip", bSkip);
}

void MenuLose::Start() {
    ListenLeaveAndSkip(bRetry, bSkip);
}

void MenuLose::Update() {
    UpdateVideoButton(bSkip);
}
