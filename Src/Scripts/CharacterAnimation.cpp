/*
 * Binds animation event names to handlers that act on the player, ball, camera, menu and game.
 * Each of these is tested before use, so an event that fires while one is absent skips that effect
 * and still carries out the rest. The two blast events share SpawnBlast, and the two time events
 * make the same call on the game with different values.
 */
#include "Src/Scripts/CharacterAnimation.h"

#include "Effects/ParticleSystem.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Trace.h"
#include "Physics/Collider.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Minigame.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(CharacterAnimation, 0)

void CharacterAnimation::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("psNovaShock", psNovaShock);
    r.Field("psNovaRedCard", psNovaRedCard);
    // The strings are the names the clips call: changing one here without changing the clips cuts
    // that event off, while the C++ methods can be renamed freely.
    r.Method("FootstepSound", [this] { FootstepSound(); });
    r.Method("BallSound", [this] { BallSound(); });
    r.Method("EndSlide", [this] { EndSlide(); });
    r.Method("EndStumble", [this] { EndStumble(); });
    r.Method("Shock", [this] { Shock(); });
    r.Method("RedCard", [this] { RedCard(); });
    r.Method("SlowMotion", [this] { SlowMotion(); });
    r.Method("NormalMotion", [this] { NormalMotion(); });
}

void CharacterAnimation::FootstepSound() {
    PlayVariant("Footstep_Grass", 4, 0.1f);
}

void CharacterAnimation::BallSound() {
    PlayVariant("Soccerball", 4, 1.0f);
}

void CharacterAnimation::EndSlide() {
    if (player()) player()->IsTackling(false);
}

void CharacterAnimation::EndStumble() {
    if (player()) player()->CanMove = true;
}

void CharacterAnimation::Shock() {
    engine::Trace::Line("blast", "shock");
    if (cam()) cam()->CamShake(0.2f, 5.0f);
    if (player() && player()->ball) player()->ball->ShockBounce();
    PlaySound("ImpactShock", 1.0f, RandomPitch());
    SpawnBlast(psNovaShock);
    if (player() && player()->Col()) player()->Col()->SetEnabled(true);
    if (auto* menu = display()) menu->HideAllButtons(false);
}

void CharacterAnimation::RedCard() {
    engine::Trace::Line("blast", "red card");
    PlaySound("Whistle", 1.0f, RandomPitch());
    SpawnBlast(psNovaRedCard);
    if (auto* menu = display()) menu->HideAllButtons(false);
}

// NormalMotion makes the same call with 1.0, so a clip that raises this event needs the other one
// later.
void CharacterAnimation::SlowMotion() {
    if (game()) game()->SlowMotion(0.1f);
}

void CharacterAnimation::NormalMotion() {
    if (auto* menu = display(); menu && menu->SuperShotUI) {
        menu->SuperShotUI->gameObject().SetActive(false);
    }
    if (game()) game()->SlowMotion(1.0f);
}

void CharacterAnimation::SpawnBlast(const engine::Ref<engine::ParticleSystem>& blast) {
    // An unassigned effect only drops the visual; the caller's sound and menu changes still
    // happen.
    if (!blast) return;
    // Parented to the level, not to the model, so the blast does not follow the player's later
    // movement.
    auto& spawned =
        Instantiate(blast->gameObject(), transform().position() + engine::Vector3{0.0f, 0.5f, 0.0f},
                    engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f}), levelTransform());
    Destroy(&spawned, 1.0f);
}
