#pragma once

#include "Engine/Script.h"

// The hidden tool window of the settings canvas, opened by a double tap of the version label. Only
// the entry point that the settings screen calls exists so far; the window's tools come later.
class SettingsDebugWindow : public engine::Script {
public:
    // Wires the window; the settings screen calls it once when it starts.
    void Init();
};
