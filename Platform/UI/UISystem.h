#pragma once

#include <string_view>

#include "Engine/Math/Vector2.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/World.h"
#include "UI/Button.h"

namespace engine {

// Finds buttons for input that does not come from the player's finger on a drawn screen: clicks by
// object path from the touch script of a headless run, and the button under a touch.
class UISystem final : public WorldSystem {
public:
    // Clicks the button at `path`, a path of object names from a root of the active scene or of the
    // objects kept across scene loads ("Canvas/MenuHome/bPlay"). Logs an error naming the path when
    // there is no active button there. Returns whether the click reached the button's listeners
    // (a button that is not interactable takes none).
    bool ClickButton(std::string_view path);
    // Whether there is an active button at `path` for ClickButton to reach.
    bool HasActiveButton(std::string_view path) const;

    // The topmost button that would take a touch at `screenPoint` (pixels from the screen's
    // lower-left corner, y up): active, enabled, interactable, its image catching touches, on an
    // active canvas. Later in hierarchy order is on top; none when no button is there.
    Ref<Button> ButtonAt(const Vector2& screenPoint) const;
};

}  // namespace engine
