#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Menus/AMenu.h"
#include "Src/Scripts/Player/Abilities/AbilityState.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class AbilityButton;
class AbilityManager;
class Minigame;

// The in-level display: the eight ability buttons on two bars, the middle button (pass or final
// shot), the style gauge, skip and Back, and the final-shot timing panel.
class MenuGame : public AMenu {
public:
    std::vector<engine::Ref<AbilityButton>> abilityButtons;  // position = the ability's state
    engine::Ref<engine::GameObject> actionsBallNear;         // Shoot, Lob, Dribble, Juggle
    engine::Ref<engine::GameObject> actionsBallAway;         // Jump, Tackle, Shock, RedCard
    engine::Ref<engine::Button> bSkip;
    engine::Ref<engine::Button> bBack;
    engine::Ref<engine::Button> bButtonSuperShot;
    engine::Ref<engine::Image> bImage3;
    engine::Ref<engine::Sprite> SuperShot;
    engine::Ref<engine::Sprite> Pass;
    engine::Ref<Minigame> SuperShotUI;
    engine::Ref<engine::GameObject> abilityButtonPrefab;
    engine::Ref<AbilityManager> abilityManager;
    engine::Ref<engine::GameObject> barPointStyle;
    engine::Ref<engine::Image> FillStylePoint;

    int pointStyle() const { return _pointStyle; }
    void pointStyle(int value) { _pointStyle = value; }
    bool BallIsNear() const { return _ballIsNear; }
    void BallIsNear(bool value);

    void InitMenuGame();
    void Reset();
    void UpdateDisplayAction(bool isDisplayed = true);
    void BallNear(bool isNear);
    // Adds `point` to the style gauge, kept within 0 to 100, and tweens its fill in 0.2 s.
    void ChangePointStyle(int point);
    void DisplayMiddleButton(bool isDisplay, bool isSuperShot = false);
    void LockButton(AbilityState abilityState, bool isLocked);
    // true makes every ability button unusable; false makes the unlocked ones usable again.
    void HideAllButtons(bool isLock);
    void InitAllButtons();

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void PressAbility(size_t index);
    void PressMiddleButton();
    void TweenStyleFill();
    AbilityButton* ButtonAt(AbilityState abilityState) const;

    bool _ballIsNear = false;
    float _scaleMult = 0.75f;
    int _pointStyle = 0;
};
