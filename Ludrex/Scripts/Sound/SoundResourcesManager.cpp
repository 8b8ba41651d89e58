/*
 * Fills two maps from clip name to clip, one for effects and one for music, out of their resource
 * folders during Awake.
 */
#include "Ludrex/Scripts/Sound/SoundResourcesManager.h"

#include "Ludrex/Scripts/Abstracts/AResourcesManager.h"

ENGINE_COMPONENT(SoundResourcesManager, -15)

namespace {
SoundResourcesManager::Clips LoadClips(std::string_view folder) {
    auto loaded = AResourcesManager::LoadDictionary<engine::AudioClip>(folder);
    return {loaded.begin(), loaded.end()};
}
}  // namespace

void SoundResourcesManager::Awake() {
    effects = LoadClips("Sounds/Effects");
    musics = LoadClips("Sounds/Musics");
}
