/*
 * Queues finger touches as they arrive and delivers them once per frame from Input, first to UI
 * buttons and otherwise to the registered pan recognisers. Down, Move and Up check each touch
 * against the fingers already down before queueing it. A finger that goes down on a button belongs
 * to that button until it lifts, so recognisers hear nothing of it.
 */
#include "Touch/TouchSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Engine/Objects/Screen.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "UI/UISystem.h"

namespace engine {

void TouchSystem::Down(int finger, const Vector2& windowPosition) {
    Queue(Phase::Down, finger, windowPosition);
}
void TouchSystem::Move(int finger, const Vector2& windowPosition) {
    Queue(Phase::Move, finger, windowPosition);
}
void TouchSystem::Up(int finger, const Vector2& windowPosition) {
    Queue(Phase::Up, finger, windowPosition);
}

void TouchSystem::Queue(Phase phase, int finger, const Vector2& windowPosition) {
    if (!Accepts(phase, finger)) return;
    // Window y grows downwards, screen y upwards: on a screen 1080 high, window y 100 becomes 980.
    const Vector2 screenPosition(windowPosition.x, static_cast<float>(Screen::height()) - windowPosition.y);
    pending_.push_back({phase, finger, screenPosition});
}

// Judges and updates fingersDown_ when a touch is queued, not when it is delivered, so a down and
// an up within one frame are both accepted. A down needs the finger to be up; a move or an up
// needs it to be down.
bool TouchSystem::Accepts(Phase phase, int finger) {
    const bool down = fingersDown_.contains(finger);
    if (phase == Phase::Down ? down : !down) {
        // Indexed by the Phase value, so the order here must match the enum.
        static constexpr const char* kPhaseNames[] = {"down", "move", "up"};
        Debug::LogError("Touch " + std::string(kPhaseNames[static_cast<int>(phase)]) + " of finger " +
                        std::to_string(finger) + " refused: the finger is " +
                        (down ? "already down" : "not down"));
        return false;
    }
    if (phase == Phase::Down) fingersDown_.insert(finger);
    if (phase == Phase::Up) fingersDown_.erase(finger);
    return true;
}

void TouchSystem::AddGesture(const std::shared_ptr<PanGestureRecognizer>& gesture) {
    // The list holds weak references, so the caller must keep the recogniser alive. A second entry
    // would deliver each touch to it twice.
    if (gesture && !Registered(*gesture)) gestures_.push_back(gesture);
}

void TouchSystem::RemoveGesture(const std::shared_ptr<PanGestureRecognizer>& gesture) {
    if (!gesture) return;
    std::erase_if(gestures_, [&](const auto& entry) { return entry.lock() == gesture; });
    gesture->Reset();
}

void TouchSystem::SetShowTouches(bool show) {
    showTouches_ = show;
    Trace::Line("touch", std::string("show touches ") + (show ? "on" : "off"));
}

bool TouchSystem::IsPressed(const Button& button) const {
    // A button counts as pressed from the delivery of the down to that of the up, even while the
    // finger has slid off it.
    return std::ranges::any_of(pressedButtons_,
                               [&](const auto& pressed) { return pressed.second.get() == &button; });
}

void TouchSystem::Input() {
    std::erase_if(gestures_, [](const auto& entry) { return entry.expired(); });
    // A listener may queue touches of its own; they wait for the next frame.
    const auto touches = std::exchange(pending_, {});
    for (const auto& touch : touches) {
        if (!DeliverToButton(touch)) DeliverToGestures(touch);
    }
}

bool TouchSystem::DeliverToButton(const Touch& touch) {
    auto& ui = World::current().System<UISystem>();
    if (touch.phase == Phase::Down) {
        auto button = ui.ButtonAt(touch.screenPosition);
        if (!button) return false;
        pressedButtons_[touch.finger] = button;
        return true;
    }
    // A finger that went down off any button has no entry here, so its moves and its lift go to
    // the recognisers even over a button.
    auto pressed = pressedButtons_.find(touch.finger);
    if (pressed == pressedButtons_.end()) return false;
    if (touch.phase == Phase::Up) {
        // Copied because the erase destroys the entry. Erasing before Click means IsPressed no
        // longer counts this finger when the click's listeners run.
        const Ref<Button> button = pressed->second;
        pressedButtons_.erase(pressed);
        // Lifting elsewhere is the player changing their mind.
        if (button && ui.ButtonAt(touch.screenPosition) == button) button->Click();
    }
    return true;
}

void TouchSystem::DeliverToGestures(const Touch& touch) {
    // Recognisers may add and remove recognisers while they report: a removed one hears no more, an
    // added one starts with the next touch.
    std::vector<std::shared_ptr<PanGestureRecognizer>> snapshot;
    for (const auto& entry : gestures_) {
        if (auto gesture = entry.lock()) snapshot.push_back(std::move(gesture));
    }
    for (const auto& gesture : snapshot) {
        // Checked again for each recogniser, since an earlier one in this loop may have removed
        // it. The snapshot's shared pointers keep it alive meanwhile.
        if (!Registered(*gesture)) continue;
        switch (touch.phase) {
            case Phase::Down:
                gesture->TouchDown(touch.finger, touch.screenPosition);
                break;
            case Phase::Move:
                gesture->TouchMove(touch.finger, touch.screenPosition);
                break;
            case Phase::Up:
                gesture->TouchUp(touch.finger, touch.screenPosition);
                break;
        }
    }
}

bool TouchSystem::Registered(const PanGestureRecognizer& gesture) const {
    // An expired entry locks to null, which never equals the address of a live recogniser.
    return std::ranges::any_of(gestures_, [&](const auto& entry) { return entry.lock().get() == &gesture; });
}

}  // namespace engine
