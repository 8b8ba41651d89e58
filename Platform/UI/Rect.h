#pragma once

#include "Engine/Math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(const Vector2& min, const Vector2& size)
        : x(min.x), y(min.y), width(size.x), height(size.y) {}

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The lower and left edges belong to the rectangle, the upper and right ones to its neighbours.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};

}  // namespace engine
