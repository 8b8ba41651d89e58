/*
 * Gives abilities a shared way to find an opponent and to hold the ball for a while. HoldBall
 * flies the ball to the player, CatchBall fixes it to the character, and ReleaseBall undoes that
 * after a delay. The Hold passed along carries the player flag to switch, the local position and
 * both delays.
 */
#include "Src/Scripts/Player/Abilities/Ability.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Player/Detector.h"
#include "Src/Scripts/Player/Player.h"
#include "Tween/Tweens.h"

ENGINE_COMPONENT(Ability, 0)

namespace {
const engine::Vector3 kCatchOffset{0.0f, 0.5f, 3.0f};
constexpr float kCatchTime = 0.2f;
}  // namespace

void Ability::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("unlockPercentage", unlockPercentage);
    r.Field("abilityState", abilityState);
    r.Field("sprite", sprite);
    r.Field("needReward", needReward);
    r.Field("timeFillAmount", timeFillAmount);
}

// Returns the first entry of the detector's ordering, or null without a player, a detector or an
// opponent in range.
engine::Transform* Ability::NearestOpponent() const {
    auto* detector = player() ? player()->detector.get() : nullptr;
    if (!detector) return nullptr;
    const auto ordered = detector->OrderList(detector->opponentsInRange);
    return ordered.empty() ? nullptr : ordered.front().get();
}

void Ability::HoldBall(const Hold& hold) {
    auto* footballer = player();
    if (!footballer || !footballer->ball) return;
    if (auto* menu = display()) menu->HideAllButtons(true);
    // The offset is in world axes and the target is fixed at the start: a player at (1, 0, 10)
    // gives (1, 0.5, 13), even if he moves during the flight.
    engine::Tweens::Move(footballer->ball->transform(), footballer->transform().position() + kCatchOffset,
                         kCatchTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<Ability>(this), hold] {
            if (self) self->CatchBall(hold);
        });
}

void Ability::CatchBall(const Hold& hold) {
    auto* footballer = player();
    auto* ball = footballer ? footballer->ball.get() : nullptr;
    if (!ball) return;
    (footballer->*hold.flag)(true);
    if (footballer->character && footballer->character->dribble) {
        ball->transform().SetParent(footballer->character->dribble.get());
    }
    if (footballer->Col() && ball->col()) {
        engine::PhysicsWorld::current().IgnoreCollision(*footballer->Col(), *ball->col(), true);
    }
    // Has to follow SetParent, since the position is relative to the new parent.
    ball->transform().SetLocalPosition(hold.localPosition);
    if (ball->Rb()) {
        // A kinematic body without gravity stays with its parent instead of being moved by
        // physics.
        ball->Rb()->SetIsKinematic(true);
        ball->Rb()->SetUseGravity(false);
        ball->Rb()->SetVelocity(engine::Vector3::zero());
    }
    if (game()) game()->SlowMotion(1.0f);
    PlaySound(Variant("Soccerball", 4), 3.0f, 1.0f);
    // Both delays count from the catch, so the buttons can return before or after the release.
    InvokeCallback(hold.buttonsBack, [this] {
        if (auto* menu = display()) menu->HideAllButtons(false);
    });
    InvokeCallback(hold.release, [this, hold] { ReleaseBall(hold); });
}

void Ability::ReleaseBall(const Hold& hold) {
    auto* footballer = player();
    auto* ball = footballer ? footballer->ball.get() : nullptr;
    if (!ball) return;
    if (footballer->Col() && ball->col()) {
        engine::PhysicsWorld::current().IgnoreCollision(*footballer->Col(), *ball->col(), false);
    }
    if (ball->Rb()) {
        ball->Rb()->SetIsKinematic(false);
        ball->Rb()->SetUseGravity(true);
    }
    // The ball goes back under the game controller, or to no parent without one.
    ball->transform().SetParent(game() ? &game()->transform() : nullptr);
    (footballer->*hold.flag)(false);
}
