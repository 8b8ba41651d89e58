#pragma once

#include <string>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Sprite;
}

// One skin of the shop: its key in the store, its picture and its price in coins.
class Skin : public OVBehaviour {
public:
    std::string key;
    engine::Ref<engine::Sprite> sprite;
    int cost = 0;

    void Reflect(engine::Reflector& r) override;
};
