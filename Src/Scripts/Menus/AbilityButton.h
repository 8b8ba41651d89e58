#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Player/Abilities/AbilityState.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class Ability;

// One ability button of the in-level display: lock icon, the ability's icon and the refill overlay.
class AbilityButton : public OVBehaviour {
public:
    engine::Ref<engine::Button> _bAbility;
    engine::Ref<engine::Image> _iLocked;
    engine::Ref<engine::Image> _iUnLocked;
    engine::Ref<engine::Image> _iFillAmount;
    engine::Ref<Ability> ability;

    engine::Button* BAbility() const { return _bAbility.get(); }
    bool IsButtonLocked() const { return _isButtonLocked; }

    // A locked button is never interactable and shows its lock icon.
    void Locked(bool isLocked);
    // Makes the button unusable while hidden; unhiding never makes a locked button usable.
    void HideButton(bool isHide);
    // Spends the charge: the overlay fills and drains over the ability's refill time, after which
    // the ability can be used again.
    void FillAmountActive();
    void SetAbilityButton(Ability& newAbility);

    void Reflect(engine::Reflector& r) override;

private:
    bool _isButtonLocked = false;
    AbilityState _abilityState = AbilityState::Shoot;
};
