/*
 * Static calls reach the current world's AudioSystem, so the history and the output belong to that
 * world.
 */
#include "Audio/AudioSystem.h"

#include <cstdio>

#include "Audio/AudioClip.h"
#include "Engine/Runtime/Trace.h"

namespace engine {

void AudioSystem::Record(const AudioClip& clip, float volume, float pitch, GameObject& source) {
    World::current().System<AudioSystem>().played_.Add({clip.name(), volume, pitch, &source});
    char numbers[64];
    // Very large values are cut off at the buffer's size; the history keeps them in full.
    std::snprintf(numbers, sizeof numbers, " volume=%.2f pitch=%.2f", volume, pitch);
    Trace::Line("sound", "play " + clip.name() + numbers);
}

AudioMixer* AudioSystem::output() {
    // Null until SetOutput has been given a mixer.
    return World::current().System<AudioSystem>().output_.get();
}

const std::vector<AudioSystem::Played>& AudioSystem::played() {
    return World::current().System<AudioSystem>().played_.items();
}

}  // namespace engine
