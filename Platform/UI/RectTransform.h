#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Objects/Component.h"
#include "UI/Rect.h"

namespace engine {

// The rectangle of a user-interface object, placed against its parent's rectangle: two anchors
// (fractions of the parent's size), a pivot (a fraction of its own size), the pivot's offset from
// the anchors and its size beyond the span of the anchors. It is a component beside the object's
// Transform; a Transform local position other than zero moves the rectangle further, so code that
// parks a widget far away through its Transform takes it off the screen.
class RectTransform final : public Component {
public:
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& position) { anchoredPosition_ = position; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& size) { sizeDelta_ = size; }
    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& anchor) { anchorMin_ = anchor; }
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& anchor) { anchorMax_ = anchor; }
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot) { pivot_ = pivot; }

    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    // Setting one moves that corner only: the size and the anchored position follow.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& offset);

    // Its rectangle relative to its own pivot, sized from its parent's rectangle.
    Rect rect() const;
    // Its rectangle in its canvas's units, from the canvas's lower-left corner. An object carrying a
    // canvas fills the screen; one outside every canvas is placed against an empty parent.
    Rect canvasRect() const;

    void Reflect(Reflector& reflector) override;

private:
    Rect ParentCanvasRect() const;

    Vector2 anchoredPosition_ = Vector2::zero();
    Vector2 sizeDelta_ = {100.0f, 100.0f};
    Vector2 anchorMin_ = {0.5f, 0.5f};
    Vector2 anchorMax_ = {0.5f, 0.5f};
    Vector2 pivot_ = {0.5f, 0.5f};
};

}  // namespace engine
