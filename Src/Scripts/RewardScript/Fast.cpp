#include "Src/Scripts/RewardScript/Fast.h"

#include "Src/Scripts/Character.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Fast, 0)

namespace {
constexpr float kFastSpeed = 12.0f;
constexpr float kNormalSpeed = 7.0f;  // what the speed goes back to, whatever the player started with

void ShowSpeed(Player& player, float speed, bool shown) {
    player.maxSpeed = speed;
    if (player.character) OVBehaviour::ShowEffect(player.character->speedParticle, shown);
}
}  // namespace

void Fast::Activate() {
    if (player()) ShowSpeed(*player(), kFastSpeed, true);
}

void Fast::Deactivate() {
    if (player()) ShowSpeed(*player(), kNormalSpeed, false);
}
