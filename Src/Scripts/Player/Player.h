#pragma once

#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Movable.h"
#include "Src/Scripts/Player/Abilities/AbilityState.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine
class AbilityManager;
class Ball;
class Character;
class Detector;
class Opponent;
class SkinPlayer;
class Wolf;

// The footballer the user steers: runs forward along z on its own, slides toward the target x that
// horizontal pans move, counts lives with an optional shield, applies the match rules on contacts,
// passes to the nearest ally and plays the final shot.
class Player : public Movable {
public:
    engine::Ref<SkinPlayer> skinPlayer;
    engine::Ref<AbilityManager> abilityManager;
    engine::Ref<Ball> ball;
    engine::Ref<Character> character;
    engine::Ref<engine::ParticleSystem> lostShield;
    engine::Ref<Detector> detector;
    float playerRange = 40.0f;  // depth of the detector's box, and the ball's forward leash
    float maxSpeed = 8.0f;      // metres per second taken when play starts
    engine::Ref<engine::ParticleSystem> heartExplosion;
    engine::Ref<Wolf> wolf;  // the pet of the dog power-up

    // Play input and damage are accepted (steering, ability and middle buttons, ChangeLife).
    bool CanMove = false;
    // The opponent targeted by the last shot or lob.
    engine::Ref<engine::Transform> Opponent;
    engine::Ref<engine::Animator> Anim;

    bool IsLose() const { return _isLose; }
    engine::Collider* Col() const { return _col.get(); }
    engine::Rigidbody* Rb() const { return _rb.get(); }
    float speed() const { return _speed; }
    float targetX() const { return _t; }

    int Life() const { return _life; }
    void Life(int value);
    // True unless jumping, dribbling, juggling, shocking or giant.
    bool CanTakeDamage() const;

    bool IsGiant() const { return _isGiant; }
    void IsGiant(bool value);
    bool IsElectric() const { return _isElectric; }
    void IsElectric(bool value);
    bool IsIce() const { return _isIce; }
    void IsIce(bool value);
    bool IsShield() const { return _isShield; }
    void IsShield(bool value);
    bool IsPassing() const { return _isPassing; }
    void IsPassing(bool value);
    bool IsTackling() const { return _isTackling; }
    void IsTackling(bool value);
    bool IsJumping() const { return _isJumping; }
    void IsJumping(bool value);
    bool IsShooting() const { return _isShooting; }
    void IsShooting(bool value);
    bool IsDribbling() const { return _isDribbling; }
    void IsDribbling(bool value);
    bool IsJuggling() const { return _isJuggling; }
    void IsJuggling(bool value);
    bool IsShocking() const { return _isShocking; }
    void IsShocking(bool value);
    bool IsRedCard() const { return _isRedCard; }
    void IsRedCard(bool value);

    void InitGame();
    void StartGame();
    void GesturePanDeltaX(float x) override;
    void WindDeltaX(float x);
    void TouchWind();
    void ActivateAbility(AbilityState abilityState);
    void Pass();
    void FinalShoot();
    void FailedShot();
    void CalibratePositionAlly(float x);
    void LoosePlayer(bool resetCam = true);
    void ChangeLife(int value);
    void ChangeCharacter(const Character& characterSelect);
    void EndJump();
    void DoRagdoll(bool isRagdoll, const engine::Vector3& distance);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;

private:
    void WinPlayer();
    void Giant();
    void Shield();
    void ShieldReaction();
    void ClampTarget();
    void SetTrigger(int id);
    void MeetOpponent(::Opponent& opponent);
    void FinalShootJump();
    void FinalShootRelease();

    bool _isLose = false;
    int _life = 3;
    std::vector<engine::Ref<engine::Collider>> _ragdollCollider;
    engine::Ref<engine::Transform> _ally;
    engine::Vector3 _defaultScale = engine::Vector3::one();
    float _speed = 0.0f;
    float _t = 0.5f;
    float _rangeMovement = 5.0f;
    bool _isGiant = false;
    bool _isElectric = false;
    bool _isIce = false;
    bool _isShield = false;
    bool _isPassing = false;
    bool _isTackling = false;
    bool _isJumping = false;
    bool _isShooting = false;
    bool _isDribbling = false;
    bool _isJuggling = false;
    bool _isShocking = false;
    bool _isRedCard = false;
    bool _canMove = true;
    engine::Ref<engine::Collider> _col;
    engine::Ref<engine::Rigidbody> _rb;
};
