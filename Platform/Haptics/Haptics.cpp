/*
 * Records a valid preset in the current world's history and traces it by name; an unknown value is
 * logged as an error and leaves no record.
 */
#include "Haptics/Haptics.h"

#include <string>

#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"

namespace engine {

void Haptics::Play(HapticPreset preset) {
    const auto& names = EnumNames<HapticPreset>::names;
    // A negative value turns into a huge index here, so one comparison catches both ends.
    const auto index = static_cast<size_t>(preset);
    if (index >= names.size()) {
        Debug::LogError("Haptics: no preset with value " + std::to_string(index));
        return;
    }
    World::current().System<Haptics>().played_.Add(preset);
    Trace::Line("haptic", "play " + std::string(names[index]));
}

const std::vector<HapticPreset>& Haptics::played() {
    return World::current().System<Haptics>().played_.items();
}

}  // namespace engine
