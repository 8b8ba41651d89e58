/*
 * Runs the in-level screen: the ability buttons, the middle button for a pass or super shot, and
 * the style bar. InitAllButtons makes a button for each ability of the manager, and Start connects
 * the clicks to the buttons listed at that time. Presses are checked against the ability and the
 * player before they reach the player's actions. A slot in abilityButtons is also read as an
 * AbilityState, by ButtonAt as by PressAbility, so the list's order must match that enum.
 */
#include "Src/Scripts/Menus/MenuGame.h"

#include <algorithm>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Trace.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/AbilityButton.h"
#include "Src/Scripts/Minigame.h"
#include "Src/Scripts/Player/Abilities/Ability.h"
#include "Src/Scripts/Player/AbilityManager.h"
#include "Src/Scripts/Player/Detector.h"
#include "Src/Scripts/Player/Player.h"
#include "Tween/Tweens.h"
#include "UI/Button.h"
#include "UI/Image.h"

ENGINE_COMPONENT(MenuGame, 0)

namespace {
// An absolute local scale, not a factor: a button resting at 0.75 shrinks to 0.25, not to a
// quarter of 0.75.
constexpr float kPressedScale = 0.25f;
// Seconds for each half of the feedback, so shrinking and growing back take 0.2 s together.
constexpr float kPressTime = 0.1f;
constexpr float kStyleFillTime = 0.2f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void PlaySelect() {
    OVBehaviour::PlaySound("Select3", 1.0f, OVBehaviour::RandomPitch());
}

// Shrinks a pressed button and brings it back to `restScale`.
void PressFeedback(engine::Transform& button, float restScale) {
    // The way back starts from the completion callback, because two scale tweens at once would
    // compete for the same value.
    engine::Tweens::Scale(button, kPressedScale, kPressTime).OnComplete([&button, restScale] {
        engine::Tweens::Scale(button, restScale, kPressTime);
    });
}

// Searches the active scene root by root and stops at the first match; null when there is none.
AbilityManager* FirstAbilityManager() {
    for (auto* root : engine::World::current().activeScene().GetRootGameObjects()) {
        if (auto* found = root->GetComponentInChildren<AbilityManager>(true)) return found;
    }
    return nullptr;
}
}  // namespace

void MenuGame::Reflect(engine::Reflector& r) {
    AMenu::Reflect(r);
    r.Field("abilityButtons", abilityButtons);
    r.Field("actionsBallNear", actionsBallNear);
    r.Field("actionsBallAway", actionsBallAway);
    r.Field("bSkip", bSkip);
    r.Field("bBack", bBack);
    r.Field("bButtonSuperShot", bButtonSuperShot);
    r.Field("bImage3", bImage3);
    r.Field("SuperShot", SuperShot);
    r.Field("Pass", Pass);
    r.Field("SuperShotUI", SuperShotUI);
    r.Field("abilityButtonPrefab", abilityButtonPrefab);
    r.Field("abilityManager", abilityManager);
    r.Field("barPointStyle", barPointStyle);
    r.Field("FillStylePoint", FillStylePoint);
}

void MenuGame::Start() {
    // A manager set in the scene takes precedence over the search.
    if (!abilityManager) abilityManager = FirstAbilityManager();
    // The resting scale of the buttons, set before the loop below applies it; the press and pop
    // animations return to it later.
    _scaleMult = 0.75f;
    ListenLeaveAndSkip(bBack, bSkip);
    if (bButtonSuperShot) bButtonSuperShot->onClick.AddListener([this] { PressMiddleButton(); });
    SetActive(barPointStyle, true);
    for (size_t i = 0; i < abilityButtons.size(); ++i) {
        auto* button = abilityButtons[i].get();
        if (!button) continue;
        // The click handler keeps the slot number, not the button, and PressAbility looks the
        // button up again at each press.
        if (auto* clickable = button->BAbility())
            clickable->onClick.AddListener([this, i] { PressAbility(i); });
        button->transform().SetLocalScale(engine::Vector3::one() * _scaleMult);
    }
}

void MenuGame::Update() {
    UpdateVideoButton(bSkip);
}

// Called by the game controller on every Home: hides the middle button, empties the style bar and
// puts the pass icon back for the next level.
void MenuGame::InitMenuGame() {
    Reset();
    UpdateDisplayAction(true);
    _pointStyle = 0;
    TweenStyleFill();
    if (bImage3) bImage3->SetSprite(Pass);
}

void MenuGame::Reset() {
    if (SuperShotUI) SuperShotUI->gameObject().SetActive(false);
    DisplayMiddleButton(false);
    UpdateDisplayAction(true);
}

void MenuGame::UpdateDisplayAction(bool isDisplayed) {
    SetActive(actionsBallNear, isDisplayed);
    SetActive(actionsBallAway, isDisplayed);
}

void MenuGame::BallNear(bool isNear) {
    // Repeated reports of the same value stop here, so the bars are refreshed only on a change.
    if (isNear == _ballIsNear) return;
    BallIsNear(isNear);
}

void MenuGame::BallIsNear(bool value) {
    _ballIsNear = value;
    UpdateDisplayAction(true);
}

void MenuGame::ChangePointStyle(int point) {
    // Points are added to the total and kept within 0 to 100: 95 + 10 gives 100, and 5 - 20 gives
    // 0.
    _pointStyle = std::clamp(_pointStyle + point, 0, 100);
    engine::Trace::Line("style", std::to_string(_pointStyle));
    TweenStyleFill();
}

void MenuGame::TweenStyleFill() {
    auto* fill = FillStylePoint.get();
    if (!fill) return;
    // The tween starts from the fill now shown, so a change in mid-animation continues without a
    // jump. A total of 35 leads to a fill of 0.35.
    engine::Tweens::To<float>([fill] { return fill->fillAmount(); },
                              [fill](const float& amount) { fill->SetFillAmount(amount); },
                              static_cast<float>(_pointStyle) / 100.0f, kStyleFillTime)
        .SetTarget(*fill);
}

void MenuGame::DisplayMiddleButton(bool isDisplay, bool isSuperShot) {
    if (!bButtonSuperShot) return;
    auto& button = bButtonSuperShot->gameObject();
    if (!isDisplay) {
        // Traced only when the button was showing, so repeated hiding adds no lines.
        if (button.activeSelf()) engine::Trace::Line("middle", "off");
        button.SetActive(false);
        return;
    }
    engine::Trace::Line("middle", isSuperShot ? "shot" : "pass");
    if (bImage3) bImage3->SetSprite(isSuperShot ? SuperShot : Pass);
    bButtonSuperShot->SetInteractable(true);
    button.SetActive(true);
    auto& pop = button.transform();
    // A pop still running is ended first, or its tween would work against the new one on the same
    // scale.
    engine::Tweens::Kill(pop);
    pop.SetLocalScale(engine::Vector3::one() * 0.5f);
    // With the resting scale at 0.75, a super shot swells from 0.5 to 2.25 and a pass to 1.5,
    // before both settle at 0.75.
    const float peak = _scaleMult * (isSuperShot ? 3.0f : 2.0f);
    engine::Tweens::Scale(pop, peak, 0.2f).OnComplete([&pop, rest = _scaleMult] {
        engine::Tweens::Scale(pop, rest, 0.2f);
    });
}

// Null for a state beyond the end of the list as well as for an empty slot, so callers need a
// single test.
AbilityButton* MenuGame::ButtonAt(AbilityState abilityState) const {
    const auto index = static_cast<size_t>(abilityState);
    return index < abilityButtons.size() ? abilityButtons[index].get() : nullptr;
}

void MenuGame::LockButton(AbilityState abilityState, bool isLocked) {
    auto* button = ButtonAt(abilityState);
    if (!button) return;
    // Locked goes first because HideButton reads the flag it sets; in the other order, unlocking
    // would meet the old lock and return early.
    button->Locked(isLocked);
    button->HideButton(isLocked);
    if (!isLocked)
        engine::Tweens::PunchScale(button->transform(), engine::Vector3::one() * 0.25f, 0.5f, 1, 1.0f);
}

// Passing false frees only the unlocked buttons, as HideButton leaves locked ones alone.
void MenuGame::HideAllButtons(bool isLock) {
    for (auto& button : abilityButtons) {
        if (button) button->HideButton(isLock);
    }
}

void MenuGame::InitAllButtons() {
    abilityButtons.clear();
    for (auto* bar : {actionsBallAway.get(), actionsBallNear.get()}) {
        if (!bar) continue;
        // The loop takes the first child until none is left, so each one must be gone at once; a
        // deferred destroy would leave the count unchanged and the loop would never end.
        while (bar->transform().childCount() > 0) {
            engine::Object::DestroyImmediate(&bar->transform().GetChild(0)->gameObject());
        }
    }
    // Without a manager or a template both bars stay empty, the old buttons having been removed
    // already.
    if (!abilityManager || !abilityButtonPrefab) return;
    for (auto& ability : abilityManager->abilities) {
        if (!ability) continue;
        // States 0 to 3 go to the near bar and those from 4 up to the away bar.
        auto* bar =
            static_cast<int>(ability->abilityState) > 3 ? actionsBallAway.get() : actionsBallNear.get();
        auto& made = Instantiate(*abilityButtonPrefab, bar ? &bar->transform() : nullptr);
        if (auto* button = made.GetComponent<AbilityButton>()) {
            button->SetAbilityButton(*ability);
            abilityButtons.emplace_back(button);
        }
    }
}

void MenuGame::PressAbility(size_t index) {
    auto* button = index < abilityButtons.size() ? abilityButtons[index].get() : nullptr;
    // During a refill canUse is false, so a second press ends here and does not start another
    // refill.
    if (!button || !button->ability || !button->ability->canUse) return;
    button->FillAmountActive();
    if (!player() || !player()->CanMove) return;
    PlaySelect();
    PressFeedback(button->transform(), _scaleMult);
    player()->ActivateAbility(static_cast<AbilityState>(index));
}

void MenuGame::PressMiddleButton() {
    auto* footballer = player();
    // The middle button is ignored while the player juggles, dribbles or may not move.
    if (!footballer || footballer->IsJuggling() || footballer->IsDribbling() || !footballer->CanMove) return;
    PlaySelect();
    // With nearBut set on the detector the press becomes the final shot and the button disappears;
    // otherwise it is a pass, unless one is already under way.
    if (footballer->detector && footballer->detector->nearBut) {
        footballer->FinalShoot();
        if (bButtonSuperShot) {
            bButtonSuperShot->gameObject().SetActive(false);
            PressFeedback(bButtonSuperShot->transform(), 1.0f);
        }
    } else if (!footballer->IsPassing()) {
        footballer->Pass();
    }
}
