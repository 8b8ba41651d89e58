/*
 * Derives the canvas size from the screen and the scaler at each call and stores nothing, so a
 * change in either shows at once.
 */
#include "UI/Canvas.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Screen.h"
#include "UI/CanvasScaler.h"

namespace engine {

ENGINE_COMPONENT(Canvas, 0)

float Canvas::scaleFactor() const {
    // A disabled scaler counts as none.
    auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

}  // namespace engine
