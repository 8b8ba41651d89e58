/*
 * Pays the win's coins and moves the gauge of the first locked ability forward. Display starts it:
 * FillLockAbility picks the ability, Fill stores the new progress and animates towards it, and
 * OnFilled then shows the button that fits the result. A claimed reward sets _alreadyRewarded and
 * goes through FillLockAbility again, which this time unlocks instead of filling. The ways out
 * through Next, No thanks and a claimed reward meet in ReturnHome, which puts the buttons back for
 * the next win.
 */
#include "Src/Scripts/Menus/NewMenuWin.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Packages/Coins/Scripts/CoinModule.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Player/Abilities/Ability.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Src/Scripts/Utils/ResourcesManager.h"
#include "Tween/Tweens.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(NewMenuWin, 0)

namespace {
// The gauge as a whole percentage, truncated toward zero.
int Percent(float fill) {
    // A fill of 0.999 gives 99, so the label does not reach 100% before the gauge is full.
    return static_cast<int>(fill * 100.0f);
}
}  // namespace

void NewMenuWin::Reflect(engine::Reflector& r) {
    MenuWin::Reflect(r);
    r.Field("bReward", bReward);
    r.Field("bFreeReward", bFreeReward);
    r.Field("bNoThanks", bNoThanks);
    r.Field("ability", ability);
    r.Field("abilityShiny", abilityShiny);
    r.Field("iFillBack", iFillBack);
    r.Field("iFill", iFill);
    r.Field("abilityAllUnlock", abilityAllUnlock);
    r.Field("tPercent", tPercent);
    r.Field("coinsPerWin", coinsPerWin);
    r.Field("tCoins", tCoins);
}

// Replaces the plain win screen's start: Next goes Home without an interstitial.
void NewMenuWin::Start() {
    // MenuWin::Start is not called here: it would add its own listener to bNext, and one click
    // would then also ask for the interstitial.
    if (bReward) {
        bReward->onClick.AddListener([this] {
            if (auto* service = ads()) {
                service->ShowRewarded([this](bool watched) {
                    if (!watched) return;
                    _alreadyRewarded = true;
                    FillLockAbility(Add);
                });
            }
        });
    }
    if (bFreeReward) {
        bFreeReward->onClick.AddListener([this] {
            _alreadyRewarded = true;
            FillLockAbility(Add);
        });
    }
    if (bNoThanks) bNoThanks->onClick.AddListener([this] { Decline(); });
    if (bNext) bNext->onClick.AddListener([this] { ReturnHome(); });
}

void NewMenuWin::Display() {
    MenuWin::Display();
    PayCoins();
    NoThanks(false);
    FillLockAbility(Add);
}

void NewMenuWin::PayCoins() {
    if (coinsPerWin <= 0) return;
    CoinModule::AddCoins(coinsPerWin);
    // Appended, not "+" + text: GCC 12 warns falsely (-Wrestrict) about the latter in Release.
    std::string gained = "+";
    gained += std::to_string(coinsPerWin);
    if (tCoins) tCoins->SetText(gained);
}

void NewMenuWin::LateUpdate() {
    auto* service = AdsService();
    // The label rests while an ad covers the screen; otherwise it follows the image itself and so
    // counts up with the tween.
    if (service && service->IsInterstitialOrRewardedVisible()) return;
    if (tPercent && iFill) tPercent->SetText(std::to_string(Percent(iFill->fillAmount())) + "%");
}

void NewMenuWin::FillLockAbility(float value) {
    Ability* next = resourcesManager() ? resourcesManager()->GetAbilityFirstLock() : nullptr;
    if (bReward) {
        if (auto* rect = bReward->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
    }
    // With no locked ability left there is nothing to fill or offer, so the "all unlocked" picture
    // and Next take the gauge's place.
    if (!next) {
        if (ability) ability->SetActive(false);
        SetActive(bReward, false);
        SetActive(bNext, true);
        SetActive(bNoThanks, false);
        if (abilityAllUnlock) abilityAllUnlock->gameObject().SetActive(true);
        return;
    }
    // Set only by the reward buttons, so a claim unlocks the ability and adds no further step to
    // the gauge.
    if (_alreadyRewarded) return Unlock(*next);
    Fill(*next, value);
}

void NewMenuWin::Unlock(const Ability& next) {
    const std::string_view name = NameOf(next.abilityState);
    if (dataManager()) dataManager()->UnlockAbility(name);
    engine::Debug::Log(std::string(name));
    engine::Trace::Line("progress", "unlock " + std::string(name));
    ReturnHome();
}

void NewMenuWin::Fill(Ability& next, float value) {
    auto* store = dataManager();
    if (!store || !iFill) return;
    if (ability) ability->SetActive(true);
    if (iFillBack) iFillBack->SetSprite(next.sprite);
    iFill->SetSprite(next.sprite);
    // The old progress is shown before the step is added, so the tween has a distance to cover.
    // With 0.5 stored and a step of 0.25 the gauge runs from 0.5 to 0.75.
    iFill->SetFillAmount(store->GetAbilityUnlock());
    store->AddAbilityUnlock(next.unlockPercentage * value);
    // The stored sum may pass 1, but the image stops at exactly 1, the value OnFilled tests for.
    const float target = std::min(store->GetAbilityUnlock(), 1.0f);
    engine::Trace::Line("progress",
                        std::string(NameOf(next.abilityState)) + " " + std::to_string(Percent(target)));
    engine::Ref<Ability> filled(next);
    engine::Tweens::To<float>([image = iFill] { return image ? image->fillAmount() : 0.0f; },
                              [image = iFill](const float& amount) {
                                  if (image) image->SetFillAmount(amount);
                              },
                              target, kFillSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*iFill)
        .OnComplete([this, filled] {
            if (filled) OnFilled(*filled);
        });
}

void NewMenuWin::OnFilled(const Ability& next) {
    if (iFill->fillAmount() < 1.0f) {
        Next(true);  // the progress stays stored for the next win
        return;
    }
    if (abilityShiny) abilityShiny->SetActive(true);
    // An ability that needs no video offers only the free button. Otherwise the video button
    // appears, and No thanks follows after kNoThanksDelay.
    if (!next.needReward) {
        SetActive(bFreeReward, true);
        return;
    }
    SetActive(bReward, true);
    NoThanks(true);
}

void NewMenuWin::NoThanks(bool isActive) {
    if (isActive) SetActive(bNext, false);
    _coroutine =
        Invoke(isActive ? kNoThanksDelay : 0.0f, [this, isActive] { SetActive(bNoThanks, isActive); });
}

// Halves the declined ability's step in memory, for the rest of the run.
void NewMenuWin::Decline() {
    // Reset here because ReturnHome clears the gauge only after a claimed reward, and a decline is
    // not one.
    if (dataManager()) dataManager()->ResetAbilityUnlock();
    ReturnHome();
    Ability* next = resourcesManager() ? resourcesManager()->GetAbilityFirstLock() : nullptr;
    if (!next) return;
    // The step stays between 0.1 and 0.5: 0.5 becomes 0.25, while 0.15 would become 0.075 and is
    // raised to 0.1. An ability declined again and again therefore still fills in at most ten
    // wins.
    next->unlockPercentage = std::clamp(next->unlockPercentage * 0.5f, 0.1f, 0.5f);
    char step[16];
    std::snprintf(step, sizeof step, "%.2f", next->unlockPercentage);
    engine::Trace::Line("progress", "decline " + std::string(NameOf(next->abilityState)) + " " + step);
}

void NewMenuWin::ReturnHome() {
    // Without a claim the gauge is left alone, so a partly filled one carries over to the next
    // win. The flag must be cleared, or the next Display would unlock an ability straight away.
    if (_alreadyRewarded) {
        if (dataManager()) dataManager()->ResetAbilityUnlock();
        _alreadyRewarded = false;
    }
    Game::Home();
    SetActive(bReward, false);
    SetActive(bFreeReward, false);
    NoThanks(false);
    Next(false);
    if (abilityShiny) abilityShiny->SetActive(false);
    StopRoutine(_coroutine);
}

void NewMenuWin::Next(bool isActive) {
    if (isActive) SetActive(bNoThanks, false);
    SetActive(bNext, isActive);
}

void NewMenuWin::SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject().SetActive(active);
}
