/*
 * Turns two kinds of hit into forces on a Rigidbody that Awake looks up once: GetEjected works
 * from a contact, Pushback from the player's position. Without that body neither moves anything,
 * though GetEjected still spawns its effect.
 */
#include "Src/Scripts/Obstacle.h"

#include "Effects/ParticleSystem.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Physics/Collider.h"
#include "Physics/ContactPoint.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Obstacle, 0)

namespace {
constexpr float kPushbackSideForce = 200.0f;
constexpr float kPushbackUpForce = 750.0f;
}  // namespace

void Obstacle::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("hitEffect", hitEffect);
}

void Obstacle::Awake() {
    OVBehaviour::Awake();
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (!_rigidbody) engine::Debug::LogError("Obstacle: no Rigidbody on the obstacle", this);
}

void Obstacle::GetEjected(const engine::ContactPoint& contact) {
    if (hitEffect) {
        Instantiate(hitEffect->gameObject(), transform().position() + engine::Vector3::up(),
                    engine::Quaternion::identity());
    }
    // The impulse runs against the contact normal: a normal of (0, 0, 1) gives (0, 0, -20).
    // Applying it at the contact point also lets an off-centre hit spin the prop.
    if (_rigidbody) {
        _rigidbody->AddForceAtPosition(-intensity * contact.normal, contact.point,
                                       engine::ForceMode::Impulse);
    }
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Shock")) Pushback();
}

void Obstacle::Pushback() {
    if (!player()) {
        engine::Debug::LogError("Obstacle: no player in the scene to push away from", this);
        return;
    }
    if (!_rigidbody) return;
    // Height counts in the normalising, so a level difference weakens the sideways push: an offset
    // of (3, 4, 0) gives x 0.6 and a side force of 120.
    const auto away = (transform().position() - player()->transform().position()).normalized();
    // Only the horizontal direction matters: the lift is the same wherever the player stands.
    _rigidbody->AddForce({away.x * kPushbackSideForce, kPushbackUpForce, away.z * kPushbackSideForce});
}
