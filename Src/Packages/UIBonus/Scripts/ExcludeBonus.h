#pragma once

#include <string>
#include <vector>

#include "Src/Scripts/Utils/OVBehaviour.h"

// On a level template's root: the keys of the power-ups that the level does without.
class ExcludeBonus : public OVBehaviour {
public:
    std::vector<std::string> bonuses;

    void Reflect(engine::Reflector& r) override;
};
