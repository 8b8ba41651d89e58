#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Menus/AMenu.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine
class SkinButton;

// The skin shop: one button per skin of the skin module, two to a row.
class SkinMenu : public AMenu {
public:
    static constexpr float kRowHeight = 355.0f;    // canvas units
    static constexpr float kColumnWidth = 500.0f;  // between the two columns' centres

    engine::Ref<engine::Button> bBack;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::GameObject> _pfSkinButton;

    const std::vector<engine::Ref<SkinButton>>& skinsBtn() const { return _skinsBtn; }
    void UpdateSkinsUI();

    void Start() override;
    void Reflect(engine::Reflector& r) override;

protected:
    virtual void SetupUI();

private:
    static void PlaceInGrid(engine::GameObject& button, int index, float height);

    std::vector<engine::Ref<SkinButton>> _skinsBtn;
};
