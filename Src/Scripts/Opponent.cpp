/*
 * Steers an opponent in two steps: Update decides whether it runs and how fast, and FixedUpdate
 * turns that into a body velocity. Both check _canMove, which a push or a fall clears so that the
 * steering does not overwrite the motion. A pushback is temporary and ends in StartGame, while a
 * fall, a red card and a freeze end in Death, which disables the component. A charm leaves it
 * running but swaps the ball for another opponent as the target. Start has to collect the bones
 * before a ragdoll can use them.
 */
#include "Src/Scripts/Opponent.h"

#include <algorithm>
#include <string>

#include "Animation/Animator.h"
#include "Effects/Material.h"
#include "Effects/ParticleSystem.h"
#include "Effects/SkinnedMeshRenderer.h"
#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Time.h"
#include "Engine/Runtime/Trace.h"
#include "Physics/Collider.h"
#include "Physics/Collision.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Player/Detector.h"
#include "Src/Scripts/Player/Player.h"
#include "Tween/Tweens.h"

ENGINE_COMPONENT(Opponent, 0)

namespace {
using engine::Animator;
using engine::Vector3;

// The parameter names are hashed once here, so the calls below pass an integer instead of a
// string.
const int kOffset = Animator::StringToHash("Offset");
const int kSlide = Animator::StringToHash("Slide");
const int kStart = Animator::StringToHash("Start");
const int kDefeat = Animator::StringToHash("Defeat");
const int kVictory = Animator::StringToHash("Victory");
const int kVictoryValue = Animator::StringToHash("VictoryValue");
const int kDefeatValue = Animator::StringToHash("DefeatValue");
const int kInLove = Animator::StringToHash("InLove");
const int kHurricaneKick = Animator::StringToHash("HurricaneKick");
const int kTrip = Animator::StringToHash("Trip");
const int kTripValue = Animator::StringToHash("TripValue");

const Vector3 kCharmBox{15.0f, 15.0f, 15.0f};
const Vector3 kEffectOffset{0.0f, 1.0f, 0.0f};
const Vector3 kHeartStreamOffset{0.0f, 2.0f, 0.0f};
constexpr float kMinLength = 0.00001f;
constexpr float kStillSpeed = 0.001f;  // m/s
constexpr float kSmallestTurn = 0.5f;  // degrees
constexpr float kForcePerPower = 100.0f;
constexpr float kRedCardJump = 15.0f;
constexpr float kHitLifetime = 1.0f;
constexpr float kHeartLifetime = 3.0f;

// The opponents that react to the end of the level this frame, for the one trace line it gets.
std::uint64_t reportedFrame = 0;
}  // namespace

void Opponent::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("psHit", psHit);
    r.Field("matOut", matOut);
    r.Field("matIce", matIce);
    r.Field("Love", Love);
    r.Field("skin", skin);
    r.Field("maxSpeed", maxSpeed);
    r.Field("isGiant", isGiant);
}

// The animator is found at creation: the player may fire "Stumble" on it before the first frame.
void Opponent::Awake() {
    OVBehaviour::Awake();
    anim = GetComponentInChildren<engine::Animator>(true);
}

void Opponent::Start() {
    _ragdollCollider.clear();
    for (auto* bone : GetComponentsInChildren<engine::Collider>()) {
        // The collider on the opponent's own object is left out of the bones, because DoRagdoll
        // switches it the opposite way: off when the bones take over.
        if (!bone->gameObject().GetComponent<Opponent>()) _ragdollCollider.emplace_back(bone);
    }
    _rb = GetComponent<engine::Rigidbody>();
    _col = GetComponent<engine::Collider>();
    if (anim) anim->SetFloat(kOffset, engine::Random::Range(0.0f, 0.5f));
}

void Opponent::OnEnable() {
    // Passing this as the owner lets OnDisable drop the listener by the same key; the lambda holds
    // a raw pointer and must not outlive the opponent.
    if (game()) game()->onStateChange.AddListener([this](Game::States state) { OnStateChange(state); }, this);
}

void Opponent::OnDisable() {
    if (game()) game()->onStateChange.RemoveListeners(this);
}

// ---- running ----

void Opponent::Update() {
    if (game() && game()->state() == Game::States::Win) _speed = 0.0f;
    const Player* footballer = player();
    // The distance is measured in all three axes. _canMove is tested first so that an opponent
    // still recovering from a push is not set running early.
    if (_canMove && footballer && footballer->ball &&
        (footballer->ball->transform().position() - transform().position()).magnitude() < kWakeDistance)
        StartGame();
    if (_inLove) ChooseTarget();
}

void Opponent::StartGame() {
    if (anim) anim->SetTrigger(kStart);
    _canMove = true;
    _speed = maxSpeed;
    // StartGame runs again on each frame the ball is near and after each recovery, so this flag
    // keeps the trace to one line.
    if (!_chasing) {
        _chasing = true;
        TraceAction("chase");
    }
}

void Opponent::FixedUpdate() {
    if (!_canMove || !_rb) return;
    const Vector3 here = transform().position();
    Vector3 toward;
    // A charmed opponent without a target falls through to the ball branch, but ChooseTarget has
    // set its speed to zero, so it only turns towards the ball.
    if (_inLove && _opponentPos) {
        toward = _opponentPos->position() - here;
    } else {
        const Player* footballer = player();
        if (!footballer || !footballer->ball) return;
        toward = footballer->ball->transform().position() - here;
        // Dropping the height keeps the opponent upright when the ball is in the air. The length
        // check skips a ball straight above or below, which gives no direction to look in.
        const Vector3 flat{toward.x, 0.0f, toward.z};
        if (flat.sqrMagnitude() > kMinLength * kMinLength)
            Face(engine::Quaternion::LookRotation(flat, Vector3::up()));
    }
    // The current vertical velocity replaces the height difference, so the opponent does not climb
    // towards a high ball. Only x and z are scaled by the speed: an offset of 3 and 4 with no
    // vertical velocity normalises to 0.6 and 0.8, and at speed 5 becomes 3 and 4.
    const Vector3 n = Vector3{toward.x, _rb->velocity().y, toward.z}.normalized();
    const Vector3 velocity{n.x * _speed, n.y, n.z * _speed};
    // Writing a velocity wakes the body: a waiting opponent that already stands still is left to sleep.
    if ((velocity - _rb->velocity()).sqrMagnitude() > kStillSpeed * kStillSpeed) _rb->SetVelocity(velocity);
}

// Turning a body moves it in the physics world: a turn too small to see is not made.
void Opponent::Face(const engine::Quaternion& rotation) {
    if (engine::Quaternion::Angle(transform().rotation(), rotation) > kSmallestTurn)
        transform().SetRotation(rotation);
}

// Runs every frame while charmed, so the target follows whoever is nearest now. With a target the
// speed is doubled, for example from 5 to 10; with none it is zero and the kick animation stops.
void Opponent::ChooseTarget() {
    _opponentPos = OpponentNearestPlayer(transform().position(), kCharmBox);
    const bool found = _opponentPos.get() != nullptr;
    _speed = found ? 2.0f * maxSpeed : 0.0f;
    if (anim) anim->SetBool(kHurricaneKick, found);
}

// ---- reactions ----

void Opponent::Pushback(int power) {
    AddStyle(5);
    // The run is cancelled before the force is added, so the push does not have to fight the
    // approach speed. The vertical part is kept, so a falling opponent goes on falling.
    if (_rb) _rb->SetVelocity({0.0f, _rb->velocity().y, 0.0f});
    SpawnHit(levelTransform(), kHitLifetime);
    IgnoreCollisionPlayerBall(true, _col.get());
    // The limit is exclusive: a power of 10 is silent, while the 20 of the shock blast plays the
    // sound.
    if (power > 10) PlayVariant("DeathMan", 10);
    if (anim) {
        anim->SetTrigger(kTrip);
        anim->SetInteger(kTripValue, engine::Random::RangeInclusive(1, 3));
    }
    // Must stay false until the callback, or FixedUpdate would replace the pushed velocity with a
    // running one.
    _canMove = false;
    TraceAction(("pushback " + std::to_string(power)).c_str());
    // Only the horizontal part of the direction is used. A power of 20 straight along x gives a
    // force of 2000.
    const Vector3 d = AwayFromPlayer();
    const float push = static_cast<float>(power) * kForcePerPower;
    if (_rb) _rb->AddForce({d.x * push, 0.0f, d.z * push});
    // Restoring the collisions also sets _canMove again, and StartGame then brings back the full
    // speed and the start animation.
    InvokeCallback(kRecoverySeconds, [this] {
        IgnoreCollisionPlayerBall(false, _col.get());
        StartGame();
    });
}

void Opponent::FallCharacter(float intensity) {
    AddStyle(7);
    _canMove = false;
    PlayVariant("DeathMan", 10);
    PlayVariant("Punch", 3);
    TraceAction("fall");
    // A lifetime of zero means no timed removal; the effect stays under the level.
    SpawnHit(levelTransform(), 0.0f);
    DoRagdoll(true, AwayFromPlayer(), intensity);
}

void Opponent::RedCardStun() {
    AddStyle(3);
    // The style points above are given even when the opponent cannot move, but the jump and the
    // ragdoll are skipped, so a second card does not start another jump.
    if (!_canMove) return;
    _canMove = false;
    IgnoreCollisionPlayerBall(true, _col.get());
    TraceAction("stun");
    Vector3 end = transform().localPosition();
    // The jump goes outwards on the side where the opponent stands: a local x of -2 becomes -17, 2
    // becomes 17, and exactly 0 goes to 15. The sum is made in the parent's space and then
    // converted to world space.
    end.x += end.x < 0.0f ? -kRedCardJump : kRedCardJump;
    if (auto* parent = transform().parent()) end = parent->TransformPoint(end);
    engine::Tweens::Jump(transform(), end, 6.0f, 1, 1.5f).SetEase(engine::Ease::Linear);
    // Zero intensity adds no impulse to the bones, so the jump tween alone sets the path of the
    // root.
    DoRagdoll(true, Vector3::zero(), 0.0f);
    PlayVariant("DefeatMan", 3);
    SpawnHit(nullptr, kHitLifetime);  // without a parent, no level rebuild would take it away
}

void Opponent::Froze() {
    AddStyle(5);
    TraceAction("freeze");
    _speed = 0.0f;
    if (_rb) {
        _rb->SetVelocity(Vector3::zero());
        // With the constraints lifted and some drag, the frozen body can be knocked about and
        // slows down again.
        _rb->SetConstraints(engine::RigidbodyConstraints::None);
        _rb->SetDrag(0.5f);
    }
    if (anim) anim->SetEnabled(false);
    SetSkinMaterial(matIce);
    // Without the "Opponent" tag, OnCollisionEnter no longer lets a charmed opponent knock this
    // one down.
    gameObject().SetTag("Untagged");
    gameObject().SetLayer(0);
    Death();
}

void Opponent::FallInLove() {
    AddStyle(5);
    TraceAction("charm");
    const Vector3 here = transform().position();
    if (const Player* footballer = player(); footballer && footballer->heartExplosion) {
        Destroy(&Instantiate(footballer->heartExplosion->gameObject(), here + kEffectOffset,
                             engine::Quaternion::identity(), &transform()),
                kHeartLifetime);
    }
    if (const Player* footballer = player();
        footballer && footballer->ball && footballer->ball->HeartStream) {
        Instantiate(footballer->ball->HeartStream->gameObject(), here + kHeartStreamOffset,
                    engine::Quaternion::identity(), &transform());
    }
    SetSkinMaterial(Love);
    if (anim) anim->SetTrigger(kInLove);
    // This tag is what OnCollisionEnter looks for on the other body, so from here on touching an
    // opponent makes that one fall.
    gameObject().SetTag("Wolf");
    gameObject().SetLayer(0);
    // Switches FixedUpdate to the chosen target, makes Update search for one, and keeps this
    // opponent out of the celebration at the end of the level.
    _inLove = true;
    PlaySound("Love", 1.0f, RandomPitch());
    if (cam()) cam()->CamInit();
    // The component stays enabled, so Death is not called and the detector's list has to be
    // cleared of this opponent here.
    if (player() && player()->detector) std::erase(player()->detector->opponentsInRange, &transform());
}

void Opponent::Slide() {
    if (anim) anim->SetTrigger(kSlide);
}

// Hands the figure from the animator and the single body to the bones. The root goes kinematic
// without a collider and the animator is switched off, since it would go on posing the bones that
// physics now moves.
void Opponent::DoRagdoll(bool isRagdoll, const Vector3& distance, float intensity) {
    SetSkinMaterial(matOut);
    if (_col) _col->SetEnabled(!isRagdoll);
    if (_rb) {
        _rb->SetUseGravity(!isRagdoll);
        _rb->SetIsKinematic(isRagdoll);
    }
    if (anim) anim->SetEnabled(!isRagdoll);
    const Vector3 at = transform().position();
    for (auto& bone : _ragdollCollider) {
        if (!bone) continue;
        IgnoreCollisionPlayerBall(true, bone.get());
        bone->SetEnabled(true);
        auto* body = bone->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        body->SetUseGravity(isRagdoll);
        body->SetIsKinematic(!isRagdoll);
        const auto& name = bone->gameObject().name();
        // Only the head and hips are pushed, and the joined bones follow. With direction (0, 0, 1)
        // and intensity 1 the impulse is (0, 50, 15).
        if (name == "mixamorig:Head" || name == "mixamorig:Hips") {
            body->AddForceAtPosition(
                {distance.x * 15.0f * intensity, 50.0f * intensity, distance.z * 15.0f * intensity}, at,
                engine::ForceMode::Impulse);
        }
    }
    Death();
}

void Opponent::Death() {
    SetEnabled(false);
    // Ability::NearestOpponent picks from this list, so a beaten opponent must leave it or it
    // could still be chosen as a target.
    if (player() && player()->detector) std::erase(player()->detector->opponentsInRange, &transform());
}

void Opponent::IgnoreCollisionPlayerBall(bool isTrue, engine::Collider* col) {
    // Besides the collision pairs this sets the movement flag, even when col is null: ignoring
    // stops the opponent and restoring lets it move.
    _canMove = !isTrue;
    auto& physics = engine::PhysicsWorld::current();
    if (col) {
        if (const Player* footballer = player(); footballer && footballer->Col())
            physics.IgnoreCollision(*col, *footballer->Col(), isTrue);
        if (const Player* footballer = player(); footballer && footballer->ball && footballer->ball->col())
            physics.IgnoreCollision(*col, *footballer->ball->col(), isTrue);
    }
    physics.IgnoreLayerCollision(kOpponentLayer, kOpponentLayer, true);
}

// ---- contacts and the end of the level ----

void Opponent::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Wolf") &&
        gameObject().CompareTag("Opponent"))
        FallCharacter(1.0f);
}

void Opponent::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Shock")) Pushback(20);
    if (other.CompareTag("RedCard")) RedCardStun();
}

void Opponent::OnStateChange(Game::States state) {
    if (state != Game::States::Lose && state != Game::States::Win) return;
    _canMove = false;
    if (_inLove || !anim) return;
    // The game's state is seen from the player's side, so a loss there is a victory here.
    const bool lost = state == Game::States::Lose;
    anim->SetInteger(lost ? kVictoryValue : kDefeatValue, engine::Random::RangeInclusive(1, 3));
    anim->SetTrigger(lost ? kVictory : kDefeat);
    // One line for the whole side: the first opponent to react counts the others.
    if (reportedFrame == engine::Time::frameCount() + 1) return;
    // The frame number is stored plus one so that the initial 0 means nothing has been reported,
    // even in frame 0.
    reportedFrame = engine::Time::frameCount() + 1;
    const auto* level = levelTransform();
    long reacting = 0;
    if (level) {
        for (const auto* other : level->gameObject().GetComponentsInChildren<Opponent>())
            reacting += other->isActiveAndEnabled() && !other->_inLove;
    }
    engine::Trace::Line("opponent", std::string(lost ? "victory " : "defeat ") + std::to_string(reacting));
}

// ---- helpers ----

// The direction from the player to this opponent; zero without a player.
Vector3 Opponent::AwayFromPlayer() const {
    const Vector3 playerAt = player() ? player()->transform().position() : transform().position();
    return (transform().position() - playerAt).normalized();
}

void Opponent::AddStyle(int points) const {
    if (auto* menu = display()) menu->ChangePointStyle(points);
}

void Opponent::SpawnHit(engine::Transform* parent, float lifetime) const {
    if (!psHit) return;
    auto& hit = Instantiate(psHit->gameObject(), transform().position() + kEffectOffset,
                            engine::Quaternion::identity(), parent);
    if (lifetime > 0.0f) Destroy(&hit, lifetime);
}

void Opponent::SetSkinMaterial(const engine::Ref<engine::Material>& material) const {
    if (skin && material) skin->SetSharedMaterial(material.get());
}

void Opponent::TraceAction(const char* verb) const {
    engine::Trace::Line("opponent", std::string(verb) + " " + gameObject().name());
}
