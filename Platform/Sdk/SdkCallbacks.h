#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/World.h"

namespace engine {

// How the simulated SDKs answer later, as real SDKs do: a callback waits for its delay of real
// time and then runs on the main thread, in the input phase of a later frame than the one that
// asked, in the order the delays end (ties in the order asked).
class SdkCallbacks final : public WorldSystem {
public:
    // Without a running world the callback is dropped.
    static void After(float delaySeconds, std::function<void()> callback);
    // A delay drawn from the run's seeded random numbers, between the two bounds.
    static float Delay(float minSeconds, float maxSeconds);

    void Input() override;

private:
    struct Pending {
        double due;
        std::uint64_t askedInFrame;
        std::uint64_t order;
        std::function<void()> callback;
    };
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
