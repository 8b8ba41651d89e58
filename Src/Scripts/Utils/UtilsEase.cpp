/*
 * Each curve takes 0 to 0 and 1 to 1 by plain multiplication, without clamping t. The Out forms
 * are the In forms turned about the centre, and the InOut forms join a scaled half of each.
 */
#include "Src/Scripts/Utils/UtilsEase.h"

float UtilsEase::InQuad(float t) {
    return t * t;
}
float UtilsEase::OutQuad(float t) {
    return t * (2 - t);
}
float UtilsEase::InOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1;
}

float UtilsEase::InCubic(float t) {
    return t * t * t;
}
float UtilsEase::OutCubic(float t) {
    const float u = t - 1;
    return u * u * u + 1;
}
float UtilsEase::InOutCubic(float t) {
    return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
}

float UtilsEase::InQuart(float t) {
    return t * t * t * t;
}
float UtilsEase::OutQuart(float t) {
    const float u = t - 1;
    return 1 - u * u * u * u;
}
float UtilsEase::InOutQuart(float t) {
    const float u = t - 1;
    // The factor 8 makes the halves meet: at t = 0.5 both give 0.5, since 8 * 0.0625 = 0.5.
    return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
}

float UtilsEase::InQuint(float t) {
    return t * t * t * t * t;
}
float UtilsEase::OutQuint(float t) {
    const float u = t - 1;
    return 1 + u * u * u * u * u;
}
float UtilsEase::InOutQuint(float t) {
    const float u = t - 1;
    return t < 0.5f ? 16 * t * t * t * t * t : 1 + 16 * u * u * u * u * u;
}
