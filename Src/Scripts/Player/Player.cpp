/*
 * Runs the footballer through a match: InitGame puts him on the start spot with input off,
 * StartGame sets speed, lives and detector, and FixedUpdate then drives him forward and sideways.
 * Collisions lead to ChangeLife or to a reaction of the thing that was hit, and the lives decide
 * between shield, stumble and ragdoll. Two switches look alike: CanMove gates input and damage,
 * while _canMove gates the movement in FixedUpdate. The state setters also start the matching
 * animation or effect, so writing a field directly changes the state in silence.
 */
#include "Src/Scripts/Player/Player.h"

#include <string>

#include "Animation/Animator.h"
#include "Effects/ParticleSystem.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Physics/Collider.h"
#include "Physics/Collision.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Minigame.h"
#include "Src/Scripts/Obstacle.h"
#include "Src/Scripts/Opponent.h"
#include "Src/Scripts/Player/Abilities/Ability.h"
#include "Src/Scripts/Player/AbilityManager.h"
#include "Src/Scripts/Player/Detector.h"
#include "Src/Scripts/Player/SkinPlayer.h"
#include "Src/Scripts/Wolf.h"
#include "Tween/Tweens.h"

ENGINE_COMPONENT(Player, 0)

namespace {
using engine::Animator;
using engine::Vector3;

const int kVelocityY = Animator::StringToHash("VelocityY");
const int kStart = Animator::StringToHash("Start");
const int kStumble = Animator::StringToHash("Stumble");
const int kShoot = Animator::StringToHash("Shoot");
const int kFinalShoot = Animator::StringToHash("FinalShoot");
const int kFinalShootValue = Animator::StringToHash("FinalShootValue");
const int kJump = Animator::StringToHash("Jump");
const int kSlide = Animator::StringToHash("Slide");
const int kInjured = Animator::StringToHash("Injured");
const int kVictory = Animator::StringToHash("Victory");
const int kVictoryValue = Animator::StringToHash("VictoryValue");
const int kDefeat = Animator::StringToHash("Defeat");
const int kDefeatValue = Animator::StringToHash("DefeatValue");
const int kDribble = Animator::StringToHash("Dribble");
const int kJuggling = Animator::StringToHash("Juggling");
const int kRedCard = Animator::StringToHash("RedCard");
const int kTackle = Animator::StringToHash("Tackle");

constexpr int kLives = 3;
// Lives above kLives are the shield's: from 10, seven hits bring the count to 3, and the seventh
// breaks the shield.
constexpr int kShieldLives = 10;
constexpr float kFinalShootJumpDelay = 0.6f;
constexpr float kFinalShootRise = 1.166f;
const Vector3 kFinalShootBallOffset{0.0f, 6.0f, 2.0f};
const Vector3 kHomePosition{0.0f, 0.0f, -3.0f};

// The first active component of type T in the active scene, in scene order.
template <class T>
T* FirstInScene() {
    for (auto* root : engine::World::current().activeScene().GetRootGameObjects()) {
        if (auto* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}
}  // namespace

void Player::Reflect(engine::Reflector& r) {
    Movable::Reflect(r);
    r.Field("skinPlayer", skinPlayer);
    r.Field("abilityManager", abilityManager);
    r.Field("ball", ball);
    r.Field("character", character);
    r.Field("lostShield", lostShield);
    r.Field("detector", detector);
    r.Field("playerRange", playerRange);
    r.Field("maxSpeed", maxSpeed);
    r.Field("_life", _life);
    r.Field("heartExplosion", heartExplosion);
    r.Field("wolf", wolf);
}

void Player::Awake() {
    Movable::Awake();
    _rb = GetComponent<engine::Rigidbody>();
    _col = GetComponent<engine::Collider>();
    if (!ball) ball = FirstInScene<Ball>();
    if (!wolf) wolf = FirstInScene<Wolf>();
}

void Player::OnEnable() {
    if (!game()) return;
    game()->onStateChange.AddListener(
        [this](Game::States state) {
            if (state == Game::States::Win) WinPlayer();
        },
        this);
}

void Player::OnDisable() {
    if (game()) game()->onStateChange.RemoveListeners(this);
}

// ---- flags ----

void Player::Life(int value) {
    if (value == _life) return;
    _life = value;
    engine::Trace::Line("player", "life " + std::to_string(_life));
    // With the shield up, each new count passes through IsShield: 9 replays the hit reaction, 3
    // breaks the shield.
    if (_isShield) IsShield(value > kLives);
}

bool Player::CanTakeDamage() const {
    return !_isJumping && !_isDribbling && !_isJuggling && !_isShocking && !_isGiant;
}

void Player::SetTrigger(int id) {
    if (Anim) Anim->SetTrigger(id);
}

void Player::IsGiant(bool value) {
    if (value == _isGiant) return;
    _isGiant = value;
    Giant();
}

void Player::IsElectric(bool value) {
    if (value == _isElectric) return;
    _isElectric = value;
    if (character) ShowEffect(character->electricTrail, value);
}

void Player::IsIce(bool value) {
    if (value == _isIce) return;
    _isIce = value;
    if (character) ShowEffect(character->iceTrail, value);
}

void Player::IsShield(bool value) {
    if (value && _isShield) {
        ShieldReaction();
    } else if (value != _isShield) {
        _isShield = value;
        Shield();
    }
}

void Player::IsPassing(bool value) {
    _isPassing = value;
    // A pass shares the Shoot trigger with a real shot. The trigger fires on each call with true,
    // even when the flag is already set, and false only clears the flag.
    if (value) SetTrigger(kShoot);
}

void Player::IsTackling(bool value) {
    _isTackling = value;
    if (value) SetTrigger(kSlide);
}

void Player::IsJumping(bool value) {
    _isJumping = value;
    // Jump is an animator bool, not a trigger, so it stays set until EndJump clears it on the
    // floor.
    if (Anim) Anim->SetBool(kJump, value);
}

void Player::IsShooting(bool value) {
    _isShooting = value;
    if (value) SetTrigger(kShoot);
}

void Player::IsDribbling(bool value) {
    _isDribbling = value;
    if (value) SetTrigger(kDribble);
}

void Player::IsJuggling(bool value) {
    _isJuggling = value;
    if (value) SetTrigger(kJuggling);
}

void Player::IsShocking(bool value) {
    _isShocking = value;
    // The shock uses the Tackle parameter; the slide tackle uses Slide.
    if (value) SetTrigger(kTackle);
}

void Player::IsRedCard(bool value) {
    _isRedCard = value;
    if (value) SetTrigger(kRedCard);
}

void Player::Giant() {
    if (cam()) cam()->CamInit();
    // A scale tween still running from the previous change would fight the new one over the same
    // transform.
    engine::Tweens::Kill(transform());
    if (character) ShowEffect(character->evolutionParticle, _isGiant);
    if (_isGiant) {
        engine::Tweens::Scale(transform(), _defaultScale * 2.0f, 2.0f).SetEase(engine::Ease::InOutBounce);
    } else {
        engine::Tweens::Scale(transform(), _defaultScale, 1.0f);
    }
    if (detector) detector->PlayerIsGiant(_isGiant);
}

void Player::Shield() {
    if (character && character->Shield) character->Shield->SetActive(_isShield);
    engine::Trace::Line("player", _isShield ? "shield on" : "shield broken");
    ShieldReaction();
}

void Player::ShieldReaction() {
    // Shield has already updated the flag, so a false value here means it just broke. The burst is
    // parented to the player and destroyed after one second.
    if (!_isShield) {
        if (lostShield) {
            auto& burst = Instantiate(lostShield->gameObject(), transform().position() + Vector3::up(),
                                      engine::Quaternion::identity(), &transform());
            Destroy(&burst, 1.0f);
        }
        PlaySound("Pop", 1.0f, RandomPitch());
        return;
    }
    if (character && character->Shield) {
        auto& shield = character->Shield->transform();
        // Squashes the shield to 0.25 and bounces it back to 0.5. X takes 0.1 s and Y 0.2 s on the
        // way in, so the two axes wobble out of step.
        engine::Tweens::ScaleX(shield, 0.25f, 0.1f).OnComplete([&shield] {
            engine::Tweens::ScaleX(shield, 0.5f, 0.3f).SetEase(engine::Ease::OutBounce);
        });
        engine::Tweens::ScaleY(shield, 0.25f, 0.2f).OnComplete([&shield] {
            engine::Tweens::ScaleY(shield, 0.5f, 0.3f).SetEase(engine::Ease::OutBounce);
        });
    }
    PlaySound("Shield", 1.0f, RandomPitch());
}

// ---- the run ----

void Player::InitGame() {
    if (ball) ball->InitBall();
    // CanMove stays false until StartGame, while _canMove is set, so the body already slides
    // toward x 0.5 with no forward speed.
    CanMove = false;
    _canMove = true;
    _isLose = false;
    _isTackling = false;
    transform().SetPosition(kHomePosition);
    _speed = 0.0f;
    _t = 0.5f;
    if (detector) detector->gameObject().SetActive(false);
    Anim = character ? character->GetComponent<Animator>() : nullptr;
    // The bones belong to the current model, so the list is rebuilt on each call. Colliders on the
    // objects holding Player and Detector are left out, because DoRagdoll switches the listed ones
    // off in normal play.
    _ragdollCollider.clear();
    for (auto* bone : GetComponentsInChildren<engine::Collider>()) {
        const auto& owner = bone->gameObject();
        if (!owner.GetComponent<Player>() && !owner.GetComponent<Detector>())
            _ragdollCollider.emplace_back(bone);
    }
    DoRagdoll(false, Vector3::zero());
    if (Anim) Anim->Rebind();
}

void Player::StartGame() {
    SetTrigger(kStart);
    CanMove = true;
    _speed = maxSpeed;
    if (detector) detector->gameObject().SetActive(true);
    // Lives are refilled here, so FailedShot and CalibratePositionAlly, which both come through
    // StartGame, restore them too.
    Life(_isShield ? kShieldLives : kLives);
}

void Player::Update() {
    if (Anim && _rb) Anim->SetFloat(kVelocityY, _rb->velocity().y);
}

void Player::FixedUpdate() {
    if (!_canMove || !_rb) return;
    const auto velocity = _rb->velocity();
    // Only z is overwritten; x and y keep what physics gave them, so gravity and jumps go on.
    _rb->SetVelocity({velocity.x, velocity.y, _speed});
    auto position = transform().position();
    // Closes a share of the gap each step: with a step of 0.02 s the share is 0.2, so from 0
    // toward 0.5 the first move is 0.1. The clamp keeps a long step from overshooting the target.
    position.x += (_t - position.x) * engine::Mathf::Clamp01(engine::Time::deltaTime() * 10.0f);
    transform().SetPosition(position);
}

void Player::ClampTarget() {
    _t = engine::Mathf::Clamp(_t, -_rangeMovement, _rangeMovement);
}

void Player::GesturePanDeltaX(float x) {
    if (CanMove) _t += x * 0.003f / ScreenScaleH();
    ClampTarget();
}

void Player::WindDeltaX(float x) {
    if (CanMove) _t += x * 0.03f;
    ClampTarget();
}

void Player::TouchWind() {
    SetTrigger(kStumble);
    PlaySound("VentilatorWind", 1.0f, RandomPitch());
    PlayVariant("DefeatMan", 3);
}

// ---- contacts and lives ----

void Player::OnCollisionEnter(const engine::Collision& collision) {
    auto* other = collision.gameObject.get();
    if (!other) return;
    if (other->CompareTag("Floor")) {
        EndJump();
    } else if (other->CompareTag("Obstacle")) {
        // A jumping player takes no harm from obstacles. A giant or shielded one knocks them away
        // and pays no life for it, not even a shield life.
        if (_isJumping) return;
        if (!_isGiant && !_isShield) {
            ChangeLife(-1);
        } else if (auto* obstacle = other->GetComponent<Obstacle>();
                   obstacle && !collision.contacts.empty()) {
            obstacle->GetEjected(collision.contacts.front());
        }
    } else if (other->CompareTag("Opponent")) {
        // The :: is needed because the member Opponent hides the class of that name inside Player.
        if (auto* opponent = other->GetComponent<::Opponent>()) MeetOpponent(*opponent);
    }
}

void Player::MeetOpponent(::Opponent& opponent) {
    // The tackle is tested before the giant size, so it works in either size, and both cases
    // return before a life can be lost.
    if (_isTackling) {
        opponent.FallCharacter(_isGiant ? 2.0f : 1.0f);
        return;
    }
    if (_isGiant) {
        opponent.FallCharacter(2.0f);
        return;
    }
    if (CanTakeDamage()) ChangeLife(-1);
    // _isShield is read after ChangeLife: a hit that takes the count from 4 to 3 breaks the shield
    // first, and that opponent is not pushed back.
    if (_isDribbling || _isJuggling || _isShield) opponent.Pushback(10);
    if (_isJumping) {
        if (auto* menu = display()) menu->ChangePointStyle(3);
    }
    if (opponent.anim) opponent.anim->SetTrigger(kStumble);
    PlaySound("PushSomeone", 1.0f, RandomPitch());
}

void Player::ChangeLife(int value) {
    // A stumble clears CanMove below, so further contacts cost nothing until it is set again.
    if (!CanMove) return;
    Life(_life + value);
    if (!_isShield) {
        PlayVariant("DefeatMan", 3);
        CanMove = false;
        SetTrigger(kStumble);
        engine::Trace::Line("player", "stumble");
    }
    if (_life == 1) {
        if (Anim) Anim->SetBool(kInjured, true);
    } else if (_life <= 0) {
        DoRagdoll(true, {0.0f, 0.0f, 1.0f});
        engine::Trace::Line("player", "down");
        InvokeCallback(1.0f, [this] {
            if (game()) game()->Lose(0.0f);
        });
    }
}

void Player::EndJump() {
    IsJumping(false);
}

void Player::DoRagdoll(bool isRagdoll, const Vector3& distance) {
    // Physics belongs either to the whole player or to the bones: one side has its colliders and
    // gravity on while the other is kinematic. The animator goes off with the ragdoll, since it
    // would keep posing the bones.
    if (_col) _col->SetEnabled(!isRagdoll);
    if (_rb) {
        _rb->SetUseGravity(!isRagdoll);
        _rb->SetIsKinematic(isRagdoll);
    }
    if (Anim) Anim->SetEnabled(!isRagdoll);
    const auto at = transform().position();
    for (auto& bone : _ragdollCollider) {
        if (!bone) continue;
        bone->SetEnabled(isRagdoll);
        auto* body = bone->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        body->SetUseGravity(isRagdoll);
        body->SetIsKinematic(!isRagdoll);
        const auto& boneName = bone->gameObject().name();
        if (boneName == "mixamorig:Head" || boneName == "mixamorig:Hips") {
            // A distance of (0, 0, 1) becomes an impulse of (0, 2, 2): the sideways and forward
            // parts are doubled, the lift is fixed.
            body->AddForceAtPosition({distance.x * 2.0f, 2.0f, distance.z * 2.0f}, at,
                                     engine::ForceMode::Impulse);
        }
    }
}

// ---- play ----

void Player::ActivateAbility(AbilityState abilityState) {
    const auto index = static_cast<size_t>(abilityState);
    // The list is indexed by the state's number, so it must be in AbilityState order. The
    // isUnlocked and canUse flags are not looked at here.
    if (!abilityManager || index >= abilityManager->abilities.size() || !abilityManager->abilities[index]) {
        engine::Debug::LogError("Player: no ability " + std::string(NameOf(abilityState)) + " to activate",
                                this);
        return;
    }
    engine::Trace::Line("ability", NameOf(abilityState));
    abilityManager->abilities[index]->Activate();
}

void Player::Pass() {
    // Without a live ally in range nobody could receive the pass, and the ball would never end it.
    auto allies = detector ? detector->OrderList(detector->alliesInRange) : Detector::Transforms{};
    if (allies.empty() || !ball) return;
    _isTackling = false;
    IsPassing(true);
    _ally = allies.front();
    engine::Trace::Line("player", "pass " + _ally->gameObject().name());
    ball->Shoot(Ball::TypeShoot::Pass, _ally.get());
}

void Player::FinalShoot() {
    if (!ball) return;
    engine::Trace::Line("player", "final shot");
    // The ball's own component is off while the tween moves it; FinalShootRelease turns it on
    // again.
    ball->SetEnabled(false);
    if (character) ShowEffect(character->charge, true);
    if (cam()) cam()->CamFinalShoot();
    CanMove = false;
    _speed = 0.0f;
    SetTrigger(kFinalShoot);
    if (Anim) Anim->SetInteger(kFinalShootValue, engine::Random::RangeInclusive(1, 4));
    if (game()) game()->SlowMotion(1.0f);
    InvokeCallback(kFinalShootJumpDelay, [this] { FinalShootJump(); });
    engine::Tweens::Move(ball->transform(), transform().position() + kFinalShootBallOffset, kFinalShootRise)
        .OnComplete([self = engine::Ref<Player>(this)] {
            if (self) self->FinalShootRelease();
        });
}

void Player::FinalShootJump() {
    if (auto* menu = display(); menu && menu->SuperShotUI) {
        menu->SuperShotUI->gameObject().SetActive(true);
        menu->UpdateDisplayAction(false);
        menu->SuperShotUI->BeginUnlock();
        menu->SuperShotUI->TextNiceShot(true);
    }
    if (_rb) {
        // Clearing the velocity first gives the impulse the same jump whatever the body was doing.
        _rb->SetVelocity(Vector3::zero());
        _rb->AddForceAtPosition({0.0f, 11.0f, 0.0f}, transform().position(), engine::ForceMode::Impulse);
    }
    if (game()) game()->SlowMotion(0.01f);
}

void Player::FinalShootRelease() {
    if (!ball) return;
    ball->SetEnabled(true);
    if (game()) game()->SlowMotion(1.0f);
    ball->Boom();
    if (character) ShowEffect(character->charge, false);
}

void Player::FailedShot() {
    InvokeCallback(1.0f, [this] {
        // StartGame restores the speed, which FinalShoot set to 0, along with the lives and the
        // detector.
        StartGame();
        CanMove = true;
        if (cam()) cam()->CamInit();
        if (auto* menu = display()) menu->UpdateDisplayAction(true);
    });
}

void Player::CalibratePositionAlly(float x) {
    // Only the slide target changes, so the player drifts to x over the next steps. The animator
    // is rebound before StartGame so that the Start trigger reaches the fresh state.
    _t = x;
    if (Anim) Anim->Rebind();
    StartGame();
}

void Player::WinPlayer() {
    CanMove = false;
    _speed = 0.0f;
    _isTackling = false;
    if (Anim) {
        Anim->Rebind();
        Anim->SetTrigger(kVictory);
        Anim->SetInteger(kVictoryValue, engine::Random::RangeInclusive(1, 3));
    }
    DoRagdoll(false, Vector3::zero());
    if (cam()) cam()->CamWin();
}

void Player::LoosePlayer(bool resetCam) {
    // The flag holds until InitGame, so later calls in the same run neither replay the defeat nor
    // report it twice.
    if (_isLose) return;
    if (resetCam) {
        if (cam()) cam()->CamLostBall();
    } else {
        // Here FixedUpdate stops moving the body entirely, while with resetCam it still slides
        // toward its target x.
        _canMove = false;
    }
    _speed = 0.0f;
    _isLose = true;
    if (_rb) _rb->SetVelocity(Vector3::zero());
    engine::Trace::Line("player", "lost the ball");
    PlayVariant("DefeatMan", 3);
    if (Anim) {
        Anim->SetTrigger(kDefeat);
        Anim->SetInteger(kDefeatValue, engine::Random::RangeInclusive(1, 3));
    }
    if (game()) game()->Lose(1.0f);
}

void Player::ChangeCharacter(const Character& characterSelect) {
    // Destroyed at once, so InitGame below collects only the new model's colliders.
    // characterSelect must not be the current character, which is gone before the copy is made.
    if (character) engine::Object::DestroyImmediate(&character->gameObject());
    auto& model = Instantiate(characterSelect.gameObject(), &transform());
    model.transform().SetLocalPosition(Vector3::zero());
    model.transform().SetLocalRotation(engine::Quaternion::identity());
    character = model.GetComponent<Character>();
    InitGame();
}
