/*
 * Forwards presses of a button found among its children to the OnClick callback, and switches the
 * chest button's visuals on request.
 */
#include "Src/Packages/UIChest/Scripts/UI_ChestButton.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "UI/Button.h"
#include "UI/Image.h"

ENGINE_COMPONENT(UI_ChestButton, 0)

void UI_ChestButton::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("_videoImage", _videoImage);
}

void UI_ChestButton::Awake() {
    OVBehaviour::Awake();
    _button = GetComponentInChildren<engine::Button>(true);
    if (_button) {
        _button->onClick.AddListener([this] {
            // Read at press time, so the callback may be set or replaced after Awake; an unset one
            // is skipped.
            if (OnClick) OnClick();
        });
    }
}

void UI_ChestButton::Enable(bool enabled) {
    // This component's own object stays active; without children the call does nothing.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(enabled);
}

void UI_ChestButton::ShowVideoIcon(bool shown) {
    if (_videoImage) _videoImage->SetEnabled(shown);
}
