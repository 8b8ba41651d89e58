#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine
class Bonus;

// One offer button: the power-up's name and icon; usable while a rewarded video is ready.
class BonusButton : public OVBehaviour {
public:
    engine::Ref<engine::Button> bActivate;
    engine::Ref<engine::TextLabel> tName;
    engine::Ref<engine::Image> iIcon;

    Bonus* data() const { return _data.get(); }
    void data(Bonus* bonus);

    void Setup(Bonus& bonus);
    // Grants the power-up for `persistence` levels.
    void UnlockBonus(int persistence = 2);
    virtual void SetupUI();
    virtual void UpdateUI();

    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<Bonus> _data;
};
