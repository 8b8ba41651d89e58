#pragma once

// Polynomial easing curves of t, normally in [0, 1]; the InOut forms switch halves at t = 0.5.
class UtilsEase {
public:
    UtilsEase() = delete;

    static float InQuad(float t);
    static float OutQuad(float t);
    static float InOutQuad(float t);
    static float InCubic(float t);
    static float OutCubic(float t);
    static float InOutCubic(float t);
    static float InQuart(float t);
    static float OutQuart(float t);
    static float InOutQuart(float t);
    static float InQuint(float t);
    static float OutQuint(float t);
    static float InOutQuint(float t);
};
