#pragma once

#include <vector>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Animator;
class Collider;
class Material;
class ParticleSystem;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

// An opposing footballer made by a level's placeholder. It waits until the ball comes within 20 m,
// then runs at it; the player, the ball and their blasts push it back, knock it down into a
// ragdoll, send it flying with a red card, freeze it or charm it, and each of these feeds the style
// gauge. A charmed opponent charges the other opponents; at the end of the level the ones still
// standing celebrate or despair.
class Opponent : public OVBehaviour {
public:
    static constexpr float kWakeDistance = 20.0f;  // how near the ball comes before it runs
    static constexpr float kRecoverySeconds = 2.1f;

    engine::Ref<engine::ParticleSystem> psHit;
    engine::Ref<engine::Material> matOut;
    engine::Ref<engine::Material> matIce;
    engine::Ref<engine::Material> Love;
    engine::Ref<engine::SkinnedMeshRenderer> skin;
    engine::Ref<engine::Animator> anim;
    float maxSpeed = 5.0f;
    bool isGiant = false;

    float speed() const { return _speed; }
    bool canMove() const { return _canMove; }
    bool inLove() const { return _inLove; }
    engine::Transform* target() const { return _opponentPos.get(); }

    void StartGame();
    // Virtual so that a test can stand in for the reactions and note what the rules asked.
    virtual void Pushback(int power);
    virtual void FallCharacter(float intensity = 1.0f);
    virtual void RedCardStun();
    virtual void Froze();
    virtual void FallInLove();
    void Slide();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void ChooseTarget();
    void Face(const engine::Quaternion& rotation);
    void DoRagdoll(bool isRagdoll, const engine::Vector3& distance, float intensity);
    void Death();
    void IgnoreCollisionPlayerBall(bool isTrue, engine::Collider* col);
    void OnStateChange(Game::States state);
    engine::Vector3 AwayFromPlayer() const;
    void AddStyle(int points) const;
    void SpawnHit(engine::Transform* parent, float lifetime) const;
    void SetSkinMaterial(const engine::Ref<engine::Material>& material) const;
    void TraceAction(const char* verb) const;

    engine::Ref<engine::Transform> _opponentPos;
    std::vector<engine::Ref<engine::Collider>> _ragdollCollider;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Collider> _col;
    float _speed = 0.0f;
    bool _canMove = true;
    bool _inLove = false;
    bool _chasing = false;  // for the trace: the first StartGame of a run says so once
};
