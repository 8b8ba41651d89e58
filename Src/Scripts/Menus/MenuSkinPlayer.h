#pragma once

#include "Src/Scripts/Menus/MenuShowroom.h"

// The player showroom: the player's characters, stored as "SKINPLAYER" + the slot's name, which is
// also the character's label.
class MenuSkinPlayer : public MenuShowroom {
public:
    void Reflect(engine::Reflector& r) override;

protected:
    bool IsStoredUnlocked(std::string_view name) const override;
    void StoreUnlocked(std::string_view name) override;
    void ShowCamera() override;
    void ApplyEquipped() override;
    std::string_view Kind() const override { return "player"; }
};
