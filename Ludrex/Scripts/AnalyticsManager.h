#pragma once

#include "Ludrex/Scripts/BaseManager.h"

// The analytics session recorder, as far as the root uses it so far: told when a level starts
// and finishes.
class AnalyticsManager : public BaseManager {
public:
    void Awake() override;
    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete, float score);
};
