#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class PanGestureRecognizer;
}

// Receives the phases of the touch drag; every hook does nothing unless a subclass steers by it.
class Movable : public OVBehaviour {
public:
    using Pan = engine::PanGestureRecognizer;

    virtual void GesturePanDelta(float /*x*/, float /*y*/) {}
    virtual void GesturePanDelta(float /*x*/, float /*y*/, Pan& /*pan*/) {}
    virtual void GesturePanDeltaX(float /*x*/) {}
    virtual void GesturePanDeltaX(float /*x*/, Pan& /*pan*/) {}
    virtual void GesturePanDeltaY(float /*y*/) {}
    virtual void GesturePanDeltaY(float /*y*/, Pan& /*pan*/) {}
    virtual void GesturePanDown() {}
    virtual void GesturePanDown(Pan& /*pan*/) {}
    virtual void GesturePanUp() {}
    virtual void GesturePanUp(Pan& /*pan*/) {}
    virtual void GesturePanDistance(float /*distanceX*/, float /*distanceY*/) {}
};
