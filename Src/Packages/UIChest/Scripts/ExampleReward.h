#pragma once

#include <string>

#include "Engine/Objects/Ref.h"
#include "Src/Packages/UIChest/Scripts/Reward.h"

namespace engine {
class Sprite;
}

// A chest reward of coins: it shows its icon and title on the chest and pays `_coins`.
class ExampleReward : public Reward {
public:
    engine::Ref<engine::Sprite> _icon;
    std::string _title;
    int _coins = 0;

    void GiveReward(Chest& chest) override;
    void Reflect(engine::Reflector& r) override;
};
