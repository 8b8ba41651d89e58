#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Routines.h"
#include "Src/Scripts/Menus/MenuWin.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
}  // namespace engine
class Ability;

// The win screen that unlocks abilities step by step: every win fills the gauge of the next locked
// ability by its step; a full gauge offers it, for free or for a rewarded video. Declining halves
// the step for the rest of the run. Every button returns Home without an interstitial. It also pays
// the level's coins and shows them.
class NewMenuWin : public MenuWin {
public:
    static constexpr float Add = 1.0f;  // multiplier of the ability's step on each fill
    static constexpr float kFillSeconds = 2.0f;
    static constexpr float kNoThanksDelay = 1.5f;

    engine::Ref<engine::Button> bReward;
    engine::Ref<engine::Button> bFreeReward;
    engine::Ref<engine::Button> bNoThanks;
    engine::Ref<engine::GameObject> ability;
    engine::Ref<engine::GameObject> abilityShiny;
    engine::Ref<engine::Image> iFillBack;
    engine::Ref<engine::Image> iFill;
    engine::Ref<engine::Image> abilityAllUnlock;
    engine::Ref<engine::TextLabel> tPercent;
    int coinsPerWin = 50;                   // paid on every won level
    engine::Ref<engine::TextLabel> tCoins;  // shows what the level paid

    void Display() override;
    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void PayCoins();
    void FillLockAbility(float value);
    void Fill(Ability& next, float value);
    void OnFilled(const Ability& next);
    void Unlock(const Ability& next);
    void NoThanks(bool isActive);
    void Decline();
    void ReturnHome();
    void Next(bool isActive);
    static void SetActive(const engine::Ref<engine::Button>& button, bool active);

    bool _alreadyRewarded = false;
    engine::RoutineHandle _coroutine;
};
