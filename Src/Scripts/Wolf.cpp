/*
 * Moves a pet that chases nearby opponents and otherwise keeps to its place by the player. Update
 * chooses the target and FixedUpdate runs toward it, with _opponent passed between them. Touching
 * an opponent stores the time in cadence, which makes ChooseTarget drop the target for a while.
 * Game state changes arrive through a listener that is held only while the component is enabled.
 */
#include "Src/Scripts/Wolf.h"

#include <algorithm>

#include "Animation/Animator.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Trace.h"
#include "Physics/Collider.h"
#include "Physics/Collision.h"
#include "Physics/PhysicsWorld.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Wolf, 0)

namespace {
using engine::Vector3;

const int kAttack = engine::Animator::StringToHash("Attack");
const int kStart = engine::Animator::StringToHash("Start");
const int kLose = engine::Animator::StringToHash("Lose");
const int kWin = engine::Animator::StringToHash("Win");

// Relative to the player the box covers -15 to 15 in x and 0 to 30 in both y and z. It follows the
// world axes and does not turn with the player.
const Vector3 kScanOffset{0.0f, 15.0f, 15.0f};  // the box stands ahead of the player and above the pitch
const Vector3 kScanHalfExtents{15.0f, 15.0f, 15.0f};
constexpr float kMinLength = 0.00001f;
}  // namespace

void Wolf::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("speed", speed);
}

void Wolf::Start() {
    _col = GetComponent<engine::Collider>();
    _anim = GetComponentInChildren<engine::Animator>(true);
    const Player* footballer = player();
    if (!_col || !footballer) return;
    auto& physics = engine::PhysicsWorld::current();
    // The wolf runs close to the player and the ball, so contacts with both are ignored to keep it
    // from pushing them.
    if (footballer->Col()) physics.IgnoreCollision(*_col, *footballer->Col());
    if (footballer->ball && footballer->ball->col()) physics.IgnoreCollision(*_col, *footballer->ball->col());
}

void Wolf::OnEnable() {
    // Registered under this component, which is the key OnDisable uses to remove it.
    if (game()) game()->onStateChange.AddListener([this](Game::States state) { OnStateChange(state); }, this);
}

void Wolf::OnDisable() {
    if (game()) game()->onStateChange.RemoveListeners(this);
}

bool Wolf::Playing() const {
    return game() && game()->state() == Game::States::Playing;
}

Vector3 Wolf::Anchor() const {
    const Player* footballer = player();
    // With no player the wolf's own position is the anchor, so the distance is zero and
    // FixedUpdate does not move it.
    if (!footballer) return transform().position();
    if (footballer->character && footballer->character->posWolf)
        return footballer->character->posWolf->position();
    return footballer->transform().position();
}

void Wolf::Update() {
    if (Playing()) ChooseTarget();
}

void Wolf::ChooseTarget() {
    const Vector3 playerAt = player() ? player()->transform().position() : transform().position();
    auto* nearest = OpponentNearestPlayer(playerAt + kScanOffset, kScanHalfExtents);
    // For kBitePause after the last bite the target stays empty even with an opponent in the box,
    // so the wolf heads back to its anchor between bites.
    if (!nearest || engine::Time::time() <= cadence + kBitePause) {
        _opponent = nullptr;
        if (_anim) _anim->SetBool(kAttack, false);
        return;
    }
    _opponent = nearest;
    // The attack flag is still set from an earlier frame during a chase, so the sound plays once
    // as the chase begins and not on each update.
    if (!_anim || _anim->GetBool(kAttack)) return;
    PlayVariant("Wolf", 3);
    _anim->SetBool(kAttack, true);
}

void Wolf::FixedUpdate() {
    Vector3 goal = Anchor();
    float pace = 1.0f;
    // The state is tested again because Update stops choosing outside play and may leave an old
    // target behind.
    if (_opponent && Playing()) {
        goal = _opponent->position();
        transform().LookAt(goal);
    } else {
        // At 4 units from the anchor the pace is 1; at 0.25 it is 0.25, so the wolf eases in.
        pace = std::min(1.0f, (goal - transform().position()).magnitude());  // slows down near its anchor
    }
    const Vector3 toward = goal - transform().position();
    const float length = toward.magnitude();
    // Already there: dividing by a length near zero would give no usable direction.
    if (length <= kMinLength) return;
    // In world space: the pet keeps whatever way it last looked, and its anchor may lie behind it.
    transform().Translate(toward / length * pace * speed * engine::Time::deltaTime(), true);
}

void Wolf::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Opponent")) return;
    // Starts the pause that ChooseTarget checks.
    cadence = static_cast<float>(engine::Time::time());
    engine::Trace::Line("pet", "bite " + collision.gameObject->name());
}

void Wolf::OnStateChange(Game::States state) {
    switch (state) {
        case Game::States::Home:
            // Set directly, so the wolf does not run across the pitch to its place.
            transform().SetPosition(Anchor());
            if (_anim) _anim->Rebind();
            break;
        case Game::States::Playing:
            if (_anim) _anim->SetTrigger(kStart);
            break;
        case Game::States::Lose:
            if (_anim) _anim->SetTrigger(kLose);
            break;
        case Game::States::Win:
            if (_anim) _anim->SetTrigger(kWin);
            break;
        default:
            break;
    }
}
