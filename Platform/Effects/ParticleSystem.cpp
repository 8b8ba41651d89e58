/*
 * Tracks whether an effect counts as playing, from a flag and a start time. Nothing runs per
 * frame: the end of a non-looping effect is worked out when asked.
 */
#include "Effects/ParticleSystem.h"

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Time.h"

namespace engine {

ENGINE_COMPONENT(ParticleSystem, 0)

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) return;  // a hidden effect shows nothing
    playing_ = true;
    startedAt_ = Time::time();
}

void ParticleSystem::Stop() {
    playing_ = false;
}

bool ParticleSystem::isPlaying() const {
    // Started at 12 with a duration of 5, a non-looping effect plays until just before 17.
    return playing_ && (loop_ || Time::time() - startedAt_ < duration_);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play();
}

void ParticleSystem::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("playOnAwake", playOnAwake_);
    reflector.Field("duration", duration_);
    reflector.Field("loop", loop_);
}

}  // namespace engine
