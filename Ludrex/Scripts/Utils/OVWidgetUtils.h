#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "UI/Button.h"

// What the service library's popups and windows do with their widgets.
class OVWidgetUtils {
public:
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
        if (object) object->SetActive(active);
    }

    // Runs `act` on `owner` when `button` is clicked, only while `owner` lives; a missing button is
    // left alone.
    template <class Owner>
    static void OnClick(const engine::Ref<engine::Button>& button, Owner& owner,
                        std::type_identity_t<std::function<void(Owner&)>> act) {
        if (!button) return;
        button->onClick.AddListener([self = engine::Ref<Owner>(&owner), act = std::move(act)] {
            if (self) act(*self);
        });
    }
};
