/*
 * Drives one ability button's look and its refill. SetAbilityButton ties it to an ability, Locked
 * and HideButton together decide whether it can be pressed, and FillAmountActive runs the refill
 * that returns the ability's charge.
 */
#include "Src/Scripts/Menus/AbilityButton.h"

#include <memory>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Src/Scripts/Player/Abilities/Ability.h"
#include "Tween/Tweens.h"
#include "UI/Button.h"
#include "UI/Image.h"

ENGINE_COMPONENT(AbilityButton, 0)

void AbilityButton::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("_bAbility", _bAbility);
    r.Field("_iLocked", _iLocked);
    r.Field("_iUnLocked", _iUnLocked);
    r.Field("_iFillAmount", _iFillAmount);
    r.Field("_isButtonLocked", _isButtonLocked);
    r.Field("ability", ability);
    r.Field("_abilityState", _abilityState);
}

void AbilityButton::Locked(bool isLocked) {
    if (_bAbility) _bAbility->SetInteractable(!isLocked);
    if (_iLocked) _iLocked->SetEnabled(isLocked);
    _isButtonLocked = isLocked;
}

void AbilityButton::HideButton(bool isHide) {
    // The lock wins over unhiding, so _isButtonLocked must be up to date before this call.
    if (_isButtonLocked && !isHide) return;
    if (_bAbility) _bAbility->SetInteractable(!isHide);
}

void AbilityButton::FillAmountActive() {
    if (!ability) return;
    // Cleared at once, so a caller testing canUse refuses further presses until the refill
    // completes.
    ability->canUse = false;
    // The refill runs to its end even when the overlay is missing or goes away meanwhile.
    auto fill = std::make_shared<float>(1.0f);
    auto showFill = [fill, overlay = _iFillAmount](const float& amount) {
        *fill = amount;
        if (overlay) overlay->SetFillAmount(amount);
    };
    showFill(1.0f);
    // The overlay drains evenly from 1 to 0: with a refill time of 4 s it stands at 0.5 after 2 s.
    engine::Tweens::To<float>([fill] { return *fill; }, showFill, 0.0f, ability->timeFillAmount)
        .SetEase(engine::Ease::Linear)
        .OnComplete([refill = ability] {
            // The ability was captured when the refill began, so giving the button another one
            // meanwhile does not redirect the charge.
            if (refill) refill->canUse = true;
        });
}

void AbilityButton::SetAbilityButton(Ability& newAbility) {
    ability = &newAbility;
    _abilityState = newAbility.abilityState;
    if (_iUnLocked) _iUnLocked->SetSprite(newAbility.sprite);
    gameObject().SetName("BAbility" + std::string(NameOf(_abilityState)));
}
