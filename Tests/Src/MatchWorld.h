#pragma once

#include "Src/Scripts/Ball.h"
#include "Tests/Src/MatchTestWorld.h"

// The match world, with waits for what the ball's tests look for.
class MatchWorld : public MatchTestWorld {
protected:
    // Frames until `done` holds, at most `limit` frames; whether it came.
    template <class Condition>
    bool FramesUntil(Condition done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    static Ball& ball() { return *OVBehaviour::PLAYER->ball; }
};
