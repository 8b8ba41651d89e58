#include "Src/Scripts/Extensions/OvArrayExtensions.h"

#include <cstdint>
#include <random>
#include <string>

#include "Engine/Runtime/Debug.h"

namespace {

// Uniform in [0, bound) by rejection, so the draws do not depend on the standard library in use.
size_t UniformBelow(std::mt19937& generator, size_t bound) {
    constexpr std::uint64_t kRange = std::uint64_t{1} << 32;
    const std::uint64_t limit = kRange - kRange % bound;
    std::uint64_t draw = generator();
    while (draw >= limit) draw = generator();
    return static_cast<size_t>(draw % bound);
}

}  // namespace

std::vector<size_t> OvArrayExtensions::ShuffleDraws(size_t length) {
    std::mt19937 generator;  // the default seed, as every shuffle starts afresh
    std::vector<size_t> draws;
    for (size_t n = length; n >= 2; --n) draws.push_back(UniformBelow(generator, n));
    return draws;
}

bool OvArrayExtensions::IsIndexOf(int index, size_t length) {
    if (index >= 0 && static_cast<size_t>(index) < length) return true;
    engine::Debug::LogError("OvArrayExtensions.RemoveAt: index " + std::to_string(index) +
                            " is outside an array of " + std::to_string(length) + " elements");
    return false;
}
