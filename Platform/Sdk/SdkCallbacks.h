#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The answers an outside SDK owes the game: each is handed over on the main thread once its
// moment of real time has come, and never in the frame that asked for it.
class SdkCallbacks {
public:
    void After(double realSeconds, std::function<void()> answer);
    // Hands over every answer that is due, in the order they were asked for.
    void RunDue();
    bool empty() const { return pending_.empty(); }

    // True with the given chance; draws a random number only when the outcome is not certain.
    static bool Chance(float rate);
    // A random duration or amount in [min, max]; min itself when the range is empty.
    static double Between(double min, double max);

private:
    struct Pending {
        double due;
        std::uint64_t askedInFrame;
        std::function<void()> answer;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
