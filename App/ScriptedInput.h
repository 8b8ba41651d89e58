#pragma once

#include <cstddef>

#include "App/TouchScript.h"
#include "Engine/Objects/World.h"

// Plays a touch script into the game: in each frame's input phase it hands over every action whose
// time has come.
class ScriptedInput final : public engine::WorldSystem {
public:
    void Play(TouchScript script);
    void Input() override;
    // Clicks that found no active button at their path, each reported when it happened: a script that
    // names a wrong path fails the run.
    std::size_t missedClicks() const { return missedClicks_; }

private:
    // The one place where scripted actions reach the game: traced, then given to the touch system
    // (touches) or the user interface (clicks on a button by its path).
    void HandOver(const TouchAction& action);
    void Click(const TouchAction& action);

    TouchScript script_;
    std::size_t next_ = 0;
    std::size_t missedClicks_ = 0;
};
