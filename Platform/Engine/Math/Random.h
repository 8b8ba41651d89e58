#pragma once

#include <cstdint>

#include "Engine/Math/Vector3.h"

namespace engine {

// The game's single source of chance: one generator for the whole process, so that a match can be
// replayed from its seed. Results depend only on the seed, never on the standard library in use.
// Until InitState is called the generator starts from a fixed seed. Main thread only.
class Random {
public:
    Random() = delete;

    static void InitState(std::uint32_t seed);

    // An int in [min, max): max itself never comes up. Returns min when the range is empty.
    static int Range(int min, int max);
    // An int in [min, max], both ends included. Returns min when max <= min.
    static int RangeInclusive(int min, int max);
    // A float in [min, max], both ends included; the bounds may come in either order.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float value();

    // Uniformly spread over the solid ball, the sphere's surface, and the disc of radius 1.
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
};

}  // namespace engine
