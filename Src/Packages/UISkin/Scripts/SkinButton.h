#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class Skin;
class SkinMenu;

// One skin's button in the shop: its picture, the lock of a locked skin, the mark of the selected
// one; a press selects an unlocked skin.
class SkinButton : public OVBehaviour {
public:
    engine::Ref<engine::Button> bSelect;
    engine::Ref<engine::Image> iSelect;
    engine::Ref<engine::Image> iSkin;
    engine::Ref<engine::GameObject> iLock;
    engine::Color colorActive = engine::Color::green();

    Skin* data() const;
    void data(Skin& skin);

    virtual void SetupUI();
    virtual void UpdateUI();
    void SetSkin(Skin& skin);

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<Skin> _data;
    engine::Ref<SkinMenu> _skinMenu;
};
