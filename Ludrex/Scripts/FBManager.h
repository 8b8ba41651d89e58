#pragma once

#include "Ludrex/Scripts/BaseManager.h"

// Starts the social SDK when the configuration names a social app id, reports the app's activation
// to it, and stops game time while the SDK covers the game.
class FBManager : public BaseManager {
public:
    void Awake() override;

private:
    void InitCallback();
    void OnHideUnity(bool isGameShown);

    bool _isEnable = false;
};
