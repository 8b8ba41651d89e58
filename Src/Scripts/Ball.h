#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Reflector.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine
class ExplosionDetector;

// The match ball. It keeps up with the running player by itself (dribble knocks, pulls back in
// front of the player, a drift into the player's lane, the spin of its mesh), is kicked by the pass
// and the shot abilities after a short wind-up in slow motion, applies the match's contact rules to
// opponents and allies, and ends the level: the final shot, the goal, the net smash and the walls.
class Ball : public OVBehaviour {
public:
    enum class TypeShoot { Pass = 0, Shoot = 1, Lob = 2 };

    // The skin behaviours by indexSkinBalls.
    static constexpr int kSkinPig = 1;
    static constexpr int kSkinBomb = 2;
    static constexpr int kSkinDisco = 5;

    engine::Ref<engine::ParticleSystem> HeartStream;
    engine::Ref<engine::ParticleSystem> _hit;
    engine::Ref<engine::ParticleSystem> ballFire;
    engine::Ref<engine::ParticleSystem> ballElectric;
    engine::Ref<engine::ParticleSystem> ballIce;
    engine::Ref<engine::ParticleSystem> _Confetti;
    engine::Ref<engine::ParticleSystem> _HeartTrail;
    engine::Ref<engine::ParticleSystem> _Explosion;
    engine::Ref<engine::Transform> _meshBall;
    engine::Ref<ExplosionDetector> _explosionDetector;
    std::vector<engine::Ref<engine::GameObject>> ballsSkin;
    engine::Ref<engine::GameObject> currentSkin;
    bool shootOffensive = false;
    bool shootPlayer = false;
    bool niceShot = false;
    bool love = false;
    bool approachPlayer = false;
    bool ballComingBack = false;
    float timeToComeBack = 1.0f;
    int shootPos = 0;

    // The collider of the active skin; off during pulls, wind-ups and pipe rides.
    engine::Collider* col() const { return _col.get(); }
    void col(engine::Collider* collider);
    engine::Rigidbody* Rb() const { return _rb.get(); }
    void Rb(engine::Rigidbody* body);
    int indexSkinBalls() const { return _indexSkinBalls; }
    void indexSkinBalls(int index) { _indexSkinBalls = index; }
    bool goalScored() const { return _but; }
    bool finalShotInFlight() const { return _finalShot; }
    bool touchedByOpponent() const { return _touchByOpponent; }

    // Resets the ball for a new level, in front of the player.
    void InitBall();
    void SelectSkin(int selectedSkinIndex);
    // A kick after a 0.2-second wind-up in slow motion; `pos` is the target (none for a kick ahead).
    void Shoot(TypeShoot type, engine::Transform* pos);
    void ShootOffensive(bool isActive);
    void ShockBounce();
    // Pulls the ball back in front of the player.
    void BallTooFarBack();
    // The final shot at the aim point (offensive after a nice press on the timing gauge).
    void Boom();
    void StopBall();
    void pipeMovement(engine::Transform* pipeParent, float timeToPass);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void defaultMovement();
    void BallTooFarForward();
    void DribblingBall(bool isPlayer);
    void RotationBall();
    void ApproachPlayer();
    void Release(TypeShoot type, const engine::Ref<engine::Transform>& pos, float multiplier);
    void OpponentContact(engine::GameObject& other);
    void AllyContact(const engine::Collision& collision);
    void FinalShotContact(const engine::GameObject& other);
    void But();
    void TouchWall(engine::GameObject& wall);
    void TouchNet();
    void Explode();
    void Impulse(const engine::Vector3& impulse);
    engine::GameObject* Spawn(const engine::Ref<engine::ParticleSystem>& effect) const;
    engine::GameObject* Spawn(const engine::Ref<engine::GameObject>& original) const;
    static void Sound(std::string_view name, float volume, float pitchMin, float pitchMax, bool loop = false);

    engine::Ref<engine::Collider> _col;
    engine::Ref<engine::Rigidbody> _rb;
    int _indexSkinBalls = 0;
    float _rotX = 0.0f;
    float _rotY = 0.0f;
    float _rotZ = 0.0f;
    float timeShootDelay = 0.0f;
    float timeDelay = 3.0f;
    float _offsetBall = 3.0f;
    bool _but = false;
    bool _touchByOpponent = false;
    bool _finalShot = false;
    int _wall = 0;
    std::function<void()> state;
};

ENGINE_ENUM_NAMES(Ball::TypeShoot, "Pass", "Shoot", "Lob")
