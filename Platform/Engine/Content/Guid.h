#pragma once

#include <string>

namespace engine {

// Random identifiers for records that must never collide, drawn apart from the game's seeded chance.
class Guid {
public:
    Guid() = delete;

    // A new version-4 UUID in its hyphenated, lower-case 36-character form.
    static std::string NewGuid();
};

}  // namespace engine
