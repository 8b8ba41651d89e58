/*
 * Moves one edge of a rectangle transform at a time. Each setter rewrites one component of the
 * lower-left or upper-right offset and passes the other back unchanged, so the remaining three
 * edges keep their offsets.
 */
#include "Src/Scripts/Extensions/OvRectTransformExtensions.h"

#include "UI/RectTransform.h"

void OvRectTransformExtensions::SetLeft(engine::RectTransform& that, float left) {
    that.SetOffsetMin({left, that.offsetMin().y});
}

// The right and top edges are measured inward from the upper-right anchor.
void OvRectTransformExtensions::SetRight(engine::RectTransform& that, float right) {
    // A right of 20 is stored as x = -20; a negative one puts the edge outside the anchor.
    that.SetOffsetMax({-right, that.offsetMax().y});
}

void OvRectTransformExtensions::SetTop(engine::RectTransform& that, float top) {
    that.SetOffsetMax({that.offsetMax().x, -top});
}

void OvRectTransformExtensions::SetBottom(engine::RectTransform& that, float bottom) {
    that.SetOffsetMin({that.offsetMin().x, bottom});
}
