#pragma once

#include <cstddef>

#include "App/TouchScript.h"
#include "Engine/World.h"

// Plays a touch script into the game: in each frame's input phase it hands over every action whose
// time has come.
class ScriptedInput final : public engine::WorldSystem {
public:
    void Play(TouchScript script);
    void Input() override;

private:
    // The one place where scripted actions reach the game: traced, then given to the touch system
    // (touches) or the user interface (clicks on a button by its path).
    static void HandOver(const TouchAction& action);

    TouchScript script_;
    std::size_t next_ = 0;
};
