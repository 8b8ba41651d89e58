/*
 * Turns one finger's touches into Began, Executing and Ended reports. TouchDown sets the origin;
 * TouchMove and TouchUp go through Report, which updates state and position before it notifies
 * listeners.
 */
#include "Touch/PanGestureRecognizer.h"

namespace engine {

void PanGestureRecognizer::TouchDown(int finger, const Vector2& screenPosition) {
    if (finger_) return;
    finger_ = finger;
    state_ = State::Possible;
    start_ = current_ = screenPosition;
    delta_ = Vector2::zero();
}

void PanGestureRecognizer::TouchMove(int finger, const Vector2& screenPosition) {
    if (!Follows(finger)) return;
    if (state_ != State::Possible) {
        Report(State::Executing, screenPosition);
    } else if (Vector2::Distance(start_, screenPosition) > thresholdPixels_) {
        // current_ still holds the starting point here, so the first delta covers the whole way:
        // with a threshold of 10, a move from x 100 to 106 is silent and a further one to 112
        // reports 12.
        Report(State::Began, screenPosition);
    }
}

void PanGestureRecognizer::TouchUp(int finger, const Vector2& screenPosition) {
    if (!Follows(finger)) return;
    finger_.reset();
    if (state_ == State::Possible) return;
    Report(State::Ended, screenPosition);
    state_ = State::Possible;
}

void PanGestureRecognizer::Reset() {
    finger_.reset();
    state_ = State::Possible;
}

void PanGestureRecognizer::Report(State state, const Vector2& screenPosition) {
    state_ = state;
    delta_ = screenPosition - current_;
    current_ = screenPosition;
    onStateUpdated.Invoke(*this);
}

}  // namespace engine
