#pragma once

#include "Src/Packages/UIBonus/Scripts/BonusMenu.h"

// The home screen's bonus offer: from level 2 on, while no power-up is active, it stands in for
// Play with one or two random inactive power-ups; each is granted for `persistence` levels by a
// watched rewarded video, after which the no-thanks button fades into Play.
class BMReward : public BonusMenu {
public:
    int persistence = 2;

    void Display() override;
    void Hide() override;
    void SetupUI() override;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Offer(Bonus& bonus);
    void OnClickBonus();
    void ShowPlay(bool shown) const;

    float alphaValue = 1.0f;
};
