#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Player/Abilities/Ability.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

// Keeps the player's eight abilities in AbilityState order, makes Shoot and Jump the starting
// abilities and locks or unlocks each ability's button from the stored unlock flags.
class AbilityManager : public OVBehaviour {
public:
    static constexpr size_t abilitiesNumber = 8;

    std::vector<engine::Ref<Ability>> abilities;  // entry i is the ability whose state is i

    void InitAbilities();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    void RefreshUnlocked();
};
