/*
 * Draws sixteen random bytes, fixes the version and variant bits and prints them as hex.
 */
#include "Engine/Content/Guid.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

namespace engine {

std::string Guid::NewGuid() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        // Two digits and the terminating null.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

}  // namespace engine
