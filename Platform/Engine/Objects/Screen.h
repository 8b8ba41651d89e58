#pragma once

namespace engine {

// The current world's screen size in pixels. It starts from the world's settings (the phone's
// screen, or a chosen size in headless runs) and changes only through SetResolution.
class Screen {
public:
    Screen() = delete;

    static int width();
    static int height();
    // Both sides must be positive; anything else is refused with an error line.
    static void SetResolution(int width, int height);
};

}  // namespace engine
