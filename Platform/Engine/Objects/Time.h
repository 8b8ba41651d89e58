#pragma once

#include <cstdint>

namespace engine {

// The clocks of the running world. Game time is scaled by the time scale; real time is not.
class Time {
public:
    // Game seconds since start: the fixed step's inside one, the last frame's while input is read.
    // They never go back, whatever the time scale and the fixed step do.
    static double time();
    static double unscaledTime();          // real seconds since start, as the frames saw them
    static double realtimeSinceStartup();  // real seconds since start
    static float deltaTime();              // game seconds of this frame (the fixed step inside one)
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double fixedTime();
    static float timeScale();
    static std::uint64_t frameCount();

    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static void SetFixedDeltaTime(float step);
};

}  // namespace engine
