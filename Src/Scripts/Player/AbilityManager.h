#pragma once

#include <vector>

#include "Engine/Ref.h"
#include "Src/Scripts/Player/Abilities/Ability.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

// The player's abilities, as far as the resources manager uses them so far.
class AbilityManager : public OVBehaviour {
public:
    std::vector<engine::Ref<Ability>> abilities;

    void Reflect(engine::Reflector& r) override;
};
