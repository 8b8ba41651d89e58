#include "Src/Scripts/ExplosionDetector.h"

#include "Effects/ParticleSystem.h"
#include "Engine/Math/Random.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Physics/Collider.h"
#include "Src/Scripts/Opponent.h"

ENGINE_COMPONENT(ExplosionDetector, 0)

void ExplosionDetector::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("electricExplosion", electricExplosion);
    r.Field("iceExplosion", iceExplosion);
}

void ExplosionDetector::OnEnable() {
    opponentsInRange.clear();
}

void ExplosionDetector::OnDisable() {
    opponentsInRange.clear();
}

// Only opponent root objects carry the tag; a tagged object without the component is left out
// rather than listed as an empty entry.
void ExplosionDetector::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Opponent")) return;
    if (auto* opponent = other.gameObject().GetComponent<Opponent>()) opponentsInRange.emplace_back(opponent);
}

void ExplosionDetector::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Opponent")) return;
    if (auto* opponent = other.gameObject().GetComponent<Opponent>()) std::erase(opponentsInRange, opponent);
}

void ExplosionDetector::ExplosionElectric() {
    // A knock-down may change the list (its opponent leaves the volume), so the blast goes over a copy.
    for (const auto& opponent : std::vector(opponentsInRange)) {
        if (opponent) opponent->FallCharacter(1.0f);
    }
    Blast(electricExplosion, "ExplosionLightning");
}

void ExplosionDetector::ExplosionIce() {
    for (const auto& opponent : std::vector(opponentsInRange)) {
        if (opponent) opponent->Froze();
    }
    Blast(iceExplosion, "Ice");
}

void ExplosionDetector::Blast(const engine::Ref<engine::ParticleSystem>& effect, const char* sound) const {
    PlaySound(sound, 1.0f, engine::Random::Range(0.9f, 1.1f));
    // A blast is short-lived: its effect, left without a parent, goes after a second.
    if (effect)
        Destroy(&Instantiate(effect->gameObject(), transform().position(), engine::Quaternion::identity()),
                1.0f);
}
