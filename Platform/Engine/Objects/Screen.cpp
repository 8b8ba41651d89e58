#include "Engine/Objects/Screen.h"

#include <string>

#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

// A world's settings stay as they were made, so the resolution it runs at lives beside them, in a
// system of that world; a new world starts again from its own settings.
class ScreenResolution final : public WorldSystem {
public:
    ScreenResolution()
        : width(World::current().settings().screenWidth), height(World::current().settings().screenHeight) {}

    int width;
    int height;
};

ScreenResolution& Resolution() {
    return World::current().System<ScreenResolution>();
}

}  // namespace

int Screen::width() {
    return Resolution().width;
}
int Screen::height() {
    return Resolution().height;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen.SetResolution: " + std::to_string(width) + "x" + std::to_string(height) +
                        " is not a resolution; keeping " + std::to_string(Screen::width()) + "x" +
                        std::to_string(Screen::height()));
        return;
    }
    Resolution().width = width;
    Resolution().height = height;
}

}  // namespace engine
