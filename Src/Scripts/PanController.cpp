/*
 * Turns one pan gesture into calls on every live Movable. Reset has to run first: it gathers the
 * receivers and registers the recogniser, whose state updates then arrive in Dispatch. Movables
 * added later are not reached until the next Reset.
 */
#include "Src/Scripts/PanController.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"
#include "Src/Scripts/Game.h"
#include "Touch/PanGestureRecognizer.h"
#include "Touch/TouchSystem.h"

ENGINE_COMPONENT(PanController, 0)

using engine::PanGestureRecognizer;

void PanController::Reset() {
    OVBehaviour::Awake();
    _movables.clear();
    if (auto* controller = game()) {
        for (auto* movable : controller->GetComponentsInChildren<Movable>()) _movables.emplace_back(movable);
    }
    auto& touches = engine::World::current().System<engine::TouchSystem>();
    touches.SetShowTouches(false);
    // The old recogniser goes first; two registered at once would deliver each drag twice.
    RemoveRecognizer();
    _pan = std::make_shared<PanGestureRecognizer>();
    // With no threshold, the smallest movement is enough to begin the pan.
    _pan->SetThresholdPixels(0.0f);
    _pan->onStateUpdated.AddListener([this](PanGestureRecognizer& pan) { Dispatch(pan); });
    touches.AddGesture(_pan);
}

void PanController::Dispatch(PanGestureRecognizer& pan) {
    // Dividing by the scale makes a drag independent of resolution: 30 pixels at a scale of 1.5
    // arrive as 20.
    const float scale = ScreenScaleH();
    const float dx = pan.deltaX() / scale, dy = pan.deltaY() / scale;
    const float distX = pan.distanceX() / scale, distY = pan.distanceY() / scale;
    for (auto& ref : _movables) {
        Movable* movable = ref.get();
        // A receiver may have been destroyed since the last Reset.
        if (!movable) continue;
        switch (pan.state()) {
            case PanGestureRecognizer::State::Began:
                // Both overloads are called, so a subclass that overrides both handles the phase
                // twice.
                movable->GesturePanDown();
                movable->GesturePanDown(pan);
                break;
            case PanGestureRecognizer::State::Executing:
                movable->GesturePanDistance(distX, distY);
                movable->GesturePanDelta(dx, dy);
                movable->GesturePanDelta(dx, dy, pan);
                movable->GesturePanDeltaX(dx);
                movable->GesturePanDeltaX(dx, pan);
                movable->GesturePanDeltaY(dy);
                movable->GesturePanDeltaY(dy, pan);
                break;
            case PanGestureRecognizer::State::Ended:
                movable->GesturePanUp();
                movable->GesturePanUp(pan);
                break;
            default:
                break;
        }
    }
}

void PanController::RemoveRecognizer() {
    // The check covers the first Reset, when there is no recogniser yet.
    if (_pan) engine::World::current().System<engine::TouchSystem>().RemoveGesture(_pan);
    _pan.reset();
}

void PanController::OnDestroy() {
    OVBehaviour::OnDestroy();
    // The listener holds a raw this, so the recogniser must be gone before the object is.
    RemoveRecognizer();
}
