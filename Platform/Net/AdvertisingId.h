#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Objects/World.h"

namespace engine {

// The device's advertising identifier, asked for asynchronously as a phone's system does: the
// answer (identifier, tracking enabled, error text) comes in the input phase of a later frame.
// The identifier is a version-4 UUID derived from the device's unique identifier, so it stays the
// same for a data folder.
class AdvertisingId final : public WorldSystem {
public:
    using Answer =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

    static void RequestAdvertisingIdentifierAsync(Answer answer);

    void Input() override;

private:
    std::vector<Answer> waiting_;
};

}  // namespace engine
