#pragma once

namespace engine {
class RectTransform;
}

// Edge offsets of a rectangle transform, as a layout editor shows them.
class OvRectTransformExtensions {
public:
    OvRectTransformExtensions() = delete;

    static void SetLeft(engine::RectTransform& that, float left);
    static void SetRight(engine::RectTransform& that, float right);
    static void SetTop(engine::RectTransform& that, float top);
    static void SetBottom(engine::RectTransform& that, float bottom);
};
