#pragma once

#include "Engine/Ref.h"
#include "Src/Scripts/Menus/AMenu.h"

class Minigame;

// The in-level display, as far as the game controller and the ball use it so far.
class MenuGame : public AMenu {
public:
    // The final-shot timing panel.
    engine::Ref<Minigame> SuperShotUI;

    // The style points, 0 to 100.
    int pointStyle() const { return _pointStyle; }
    void pointStyle(int value) { _pointStyle = value; }

    void InitMenuGame();
    void Reset();
    // true makes every ability button unusable; false makes the unlocked ones usable again.
    void HideAllButtons(bool isLock);
    void BallNear(bool isNear);
    // Adds `point` to the style points, kept within 0..100.
    void ChangePointStyle(int point);

    void Reflect(engine::Reflector& r) override;

private:
    int _pointStyle = 0;
};
