#pragma once

#include <memory>
#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Movable.h"

// Owns the one pan recogniser and hands every phase of a drag to the movables under the game
// controller, distances divided by the screen's height scale.
class PanController : public OVBehaviour {
public:
    // Re-binds the input: the receivers are collected again and the recogniser is made anew.
    void Reset();
    void OnDestroy() override;

private:
    void Dispatch(engine::PanGestureRecognizer& pan);
    void RemoveRecognizer();

    std::vector<engine::Ref<Movable>> _movables;
    std::shared_ptr<engine::PanGestureRecognizer> _pan;
};
