#pragma once

#include <optional>

#include "Engine/Math/Vector2.h"
#include "Engine/Objects/Event.h"

namespace engine {

// Follows one finger dragging across the screen, in screen pixels (y up). The pan begins once the
// finger has moved more than the threshold from where it went down, executes on each later
// movement and ends when the finger lifts; each of these is reported through onStateUpdated. A
// finger that lifts before passing the threshold reports nothing. While one finger pans, others are
// ignored.
class PanGestureRecognizer {
public:
    enum class State { Possible, Began, Executing, Ended };

    // Raised on Began, Executing and Ended, with this recogniser in the reported state.
    Event<PanGestureRecognizer&> onStateUpdated;

    float thresholdPixels() const { return thresholdPixels_; }
    void SetThresholdPixels(float pixels) { thresholdPixels_ = pixels; }

    State state() const { return state_; }
    // Movement since the previous report (for Began: since the finger went down).
    float deltaX() const { return delta_.x; }
    float deltaY() const { return delta_.y; }
    // Movement since the finger went down.
    float distanceX() const { return current_.x - start_.x; }
    float distanceY() const { return current_.y - start_.y; }

    // Touches from the gesture library.
    void TouchDown(int finger, const Vector2& screenPosition);
    void TouchMove(int finger, const Vector2& screenPosition);
    void TouchUp(int finger, const Vector2& screenPosition);
    // Forgets the finger it follows, reporting nothing (the library does this when removing it).
    void Reset();

private:
    bool Follows(int finger) const { return finger_ == finger; }
    void Report(State state, const Vector2& screenPosition);

    float thresholdPixels_ = 0.0f;
    State state_ = State::Possible;
    std::optional<int> finger_;
    Vector2 start_;
    Vector2 current_;
    Vector2 delta_;
};

}  // namespace engine
