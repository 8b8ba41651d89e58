#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Menus/AMenu.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class Bonus;
class BonusButton;

// A screen that offers power-ups, one button each, and a no-thanks button that plays on.
class BonusMenu : public AMenu {
public:
    engine::Ref<engine::Button> bNoThanks;
    engine::Ref<engine::Transform> _content;
    engine::Ref<engine::GameObject> _pfBonusButton;

    const std::vector<engine::Ref<BonusButton>>& bonusBtn() const { return _bonusBtn; }

    void Display() override;
    void Hide() override;
    // Run when the scene starts: no-thanks asks for an interstitial, then plays.
    virtual void SceneStart();
    virtual void SetupUI();
    BonusButton* AddBonusBtn(Bonus& bonus);

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void CleanOldBonuses();
    void PlaceSideBySide() const;

    std::vector<engine::Ref<BonusButton>> _bonusBtn;
};
