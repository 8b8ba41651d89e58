#pragma once

#include <string>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"
#include "UI/Sprite.h"

// A power-up: a level-scoped advantage that the bonus module switches on for the coming level and
// off again. Each kind says what Activate and Deactivate change.
class Bonus : public OVBehaviour {
public:
    std::string key;  // names it in the store ("BONUS" + key), in the exclusion lists and on its button
    engine::Ref<engine::Sprite> sprite;
    int cost = 0;
    // Levels left: -1 permanent, 0 inactive, n the levels that still run with it.
    int persistence = 0;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

    void Reflect(engine::Reflector& r) override;
};
