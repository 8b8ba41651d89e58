#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "Engine/Objects/World.h"

namespace bench {

// A headless world of the real game, started in its game scene with a fresh player's data in
// `dataDir` and the random numbers seeded with `seed`.
inline std::unique_ptr<engine::World> StartGameWorld(const std::filesystem::path& dataDir,
                                                     std::uint32_t seed) {
    std::filesystem::remove_all(dataDir);
    engine::WorldSettings settings;
    settings.dataDir = dataDir;
    settings.seed = seed;
    auto world = std::make_unique<engine::World>(settings);
    world->LoadScene("Scenes/Game");
    return world;
}

}  // namespace bench
