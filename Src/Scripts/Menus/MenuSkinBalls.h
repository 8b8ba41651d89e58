#pragma once

#include "Src/Scripts/Menus/MenuShowroom.h"

// The ball showroom: the ball's skins, stored as "SKINBALL" + the slot's name; a submitted rating
// hands out a random locked one.
class MenuSkinBalls : public MenuShowroom {
public:
    // Unlocks, selects and puts on the ball a random locked skin after the free one ("SKIN1" when
    // none is locked).
    void GetRandomSkin();

    void Reflect(engine::Reflector& r) override;

protected:
    bool IsStoredUnlocked(std::string_view name) const override;
    void StoreUnlocked(std::string_view name) override;
    void ShowCamera() override;
    void ApplyEquipped() override;
    void OnEquippedShown() override;
    std::string_view Kind() const override { return "ball"; }
};
