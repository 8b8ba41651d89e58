#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Engine/Math/Vector2.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/World.h"
#include "Touch/PanGestureRecognizer.h"
#include "UI/Button.h"

namespace engine {

// The touch-gesture library. Touches arrive from the window or from the touch script of a headless
// run, in window pixels (origin at the top-left corner, y down), and wait for the frame's input
// phase. There a touch that begins on a button that takes touches belongs to that button, which is
// clicked when the finger lifts over it again; every other touch goes to the registered
// recognisers, in screen pixels (origin at the lower-left corner, y up).
class TouchSystem final : public WorldSystem {
public:
    // A finger that is already down cannot go down again, nor can one that is up move or lift:
    // such a touch is refused with an error line.
    void Down(int finger, const Vector2& windowPosition);
    void Move(int finger, const Vector2& windowPosition);
    void Up(int finger, const Vector2& windowPosition);

    // The library does not keep a recogniser alive: whoever adds it holds it, and one that is freed
    // drops out. Adding one twice registers it once; a removed one forgets its touch at once.
    void AddGesture(const std::shared_ptr<PanGestureRecognizer>& gesture);
    void RemoveGesture(const std::shared_ptr<PanGestureRecognizer>& gesture);

    // The library's own display of touches on the screen; nothing is drawn headless.
    bool showTouches() const { return showTouches_; }
    void SetShowTouches(bool show);

    // Whether a finger that went down on `button` is still down (the button shows itself pressed).
    bool IsPressed(const Button& button) const;

    void Input() override;

private:
    enum class Phase { Down, Move, Up };
    struct Touch {
        Phase phase;
        int finger;
        Vector2 screenPosition;
    };

    void Queue(Phase phase, int finger, const Vector2& windowPosition);
    bool Accepts(Phase phase, int finger);
    // True when the touch belongs to a button.
    bool DeliverToButton(const Touch& touch);
    void DeliverToGestures(const Touch& touch);
    bool Registered(const PanGestureRecognizer& gesture) const;

    std::vector<Touch> pending_;
    std::set<int> fingersDown_;
    std::map<int, Ref<Button>> pressedButtons_;
    std::vector<std::weak_ptr<PanGestureRecognizer>> gestures_;
    bool showTouches_ = true;
};

}  // namespace engine
