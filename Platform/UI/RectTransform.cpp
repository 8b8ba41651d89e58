/*
 * Resolves anchors, pivot and offsets into a rectangle in canvas units. canvasRect asks the parent
 * for its own rectangle, and so on upwards until a canvas or an object without a RectTransform
 * ends the climb. Nothing is cached, so a change to an ancestor shows at the next call.
 */
#include "UI/RectTransform.h"

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "UI/Canvas.h"

namespace engine {

ENGINE_COMPONENT(RectTransform, 0)

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 change = offset - offsetMin();
    sizeDelta_ -= change;
    // Moves the pivot point so that the upper-right corner stays put. With size 100, pivot 0.5 and
    // position 0, raising the offset from -50 to -30 gives size 80 and position 10: the edges are
    // -30 and 50.
    anchoredPosition_ += Vector2::Scale(change, Vector2::one() - pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2::Scale(change, pivot_);
}

Rect RectTransform::rect() const {
    const Vector2 size = canvasRect().size();
    // The pivot is the origin, so a size of 100 with pivot 0.5 runs from -50 to 50.
    return Rect(-Vector2::Scale(size, pivot_), size);
}

Rect RectTransform::canvasRect() const {
    if (auto* canvas = GetComponent<Canvas>()) return Rect(Vector2::zero(), canvas->size());
    const Rect parent = ParentCanvasRect();
    const Vector2 lowAnchor = parent.min() + Vector2::Scale(parent.size(), anchorMin_);
    const Vector2 highAnchor = parent.min() + Vector2::Scale(parent.size(), anchorMax_);
    const Vector2 span = highAnchor - lowAnchor;
    const Vector2 size = span + sizeDelta_;
    // In a parent 800 wide with both anchors at 0.5, position 10, size 100 and pivot 0.5, the
    // pivot point is at 410 and the rectangle runs from 360 to 460.
    const Vector2 pivotPoint =
        lowAnchor + Vector2::Scale(span, pivot_) + anchoredPosition_ + Vector2(transform().localPosition());
    return Rect(pivotPoint - Vector2::Scale(size, pivot_), size);
}

Rect RectTransform::ParentCanvasRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    if (auto* canvas = parent->gameObject().GetComponent<Canvas>())
        return Rect(Vector2::zero(), canvas->size());
    if (auto* parentRect = parent->gameObject().GetComponent<RectTransform>())
        return parentRect->canvasRect();
    return {};
}

void RectTransform::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("anchoredPosition", anchoredPosition_);
    reflector.Field("sizeDelta", sizeDelta_);
    reflector.Field("anchorMin", anchorMin_);
    reflector.Field("anchorMax", anchorMax_);
    reflector.Field("pivot", pivot_);
}

}  // namespace engine
