/*
 * Plays the opening of one chest: ShowReward fills in the icon and title, triggers the animator
 * and scales the reward container up from nothing. Awake must have run first, as it finds the
 * animator and hides the container.
 */
#include "Src/Packages/UIChest/Scripts/Chest.h"

#include "Animation/Animator.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Tween/Tweens.h"
#include "UI/Image.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(Chest, 0)

void Chest::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("_rewardContainer", _rewardContainer);
    r.Field("_image", _image);
    r.Field("_text", _text);
}

void Chest::Awake() {
    OVBehaviour::Awake();
    _anim = GetComponentInChildren<engine::Animator>();
    if (_rewardContainer) _rewardContainer->SetActive(false);
}

void Chest::ShowReward(const engine::Ref<engine::Sprite>& icon, const std::string& title) {
    if (_image) _image->SetSprite(icon);
    if (_text) _text->SetText(title);
    if (_anim) _anim->SetTrigger("Open");
    if (!_rewardContainer) return;
    _rewardContainer->SetActive(true);
    auto& container = _rewardContainer->transform();
    // Zero scale keeps the active container invisible during the half-second wait.
    container.SetLocalScale(engine::Vector3::zero());
    InvokeCallback(0.5f, [container = engine::Ref<engine::Transform>(container)] {
        if (!container) return;
        // Overshoots to 1.2 and settles at 1.0, so the reward rests 0.85 seconds after the call.
        // The reference is checked at each stage because the chest may be destroyed in between.
        engine::Tweens::Scale(*container, 1.2f, 0.25f).OnComplete([container] {
            if (container) engine::Tweens::Scale(*container, 1.0f, 0.1f);
        });
    });
}
