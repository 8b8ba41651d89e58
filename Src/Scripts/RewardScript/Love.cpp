/*
 * Sets the ball's love flag and its heart effect together through one helper, which does nothing
 * without a player or ball.
 */
#include "Src/Scripts/RewardScript/Love.h"

#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Love, 0)

namespace {
void Charm(bool on) {
    Ball* ball = OVBehaviour::PLAYER ? OVBehaviour::PLAYER->ball.get() : nullptr;
    if (!ball) return;
    ball->love = on;
    OVBehaviour::ShowEffect(ball->HeartStream, on);
}
}  // namespace

void Love::Activate() {
    Charm(true);
}

void Love::Deactivate() {
    Charm(false);
}
