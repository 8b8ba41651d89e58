/*
 * Shows the reward's icon and title on the opened chest, then pays its coins through CoinModule;
 * an amount of zero or less shows the reward but pays nothing.
 */
#include "Src/Packages/UIChest/Scripts/ExampleReward.h"

#include "Engine/Objects/Reflector.h"
#include "Src/Packages/Coins/Scripts/CoinModule.h"
#include "Src/Packages/UIChest/Scripts/Chest.h"
#include "UI/Sprite.h"

ENGINE_COMPONENT(ExampleReward, 0)

void ExampleReward::Reflect(engine::Reflector& r) {
    Reward::Reflect(r);
    r.Field("_icon", _icon);
    r.Field("_title", _title);
    r.Field("_coins", _coins);
}

void ExampleReward::GiveReward(Chest& chest) {
    chest.ShowReward(_icon, _title);
    if (_coins > 0) CoinModule::AddCoins(_coins);
}
