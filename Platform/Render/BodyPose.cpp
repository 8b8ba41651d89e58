/*
 * Computes a bone's rotation from a motion name and a clip time. PartOf sorts the bone by name,
 * Turn reduces the time to a phase, AnglesOf picks the motion's function, and its degrees become a
 * quaternion. Nothing is stored between calls, so a pose depends on the arguments alone. Motions
 * that take a wave get a full sine over the clip, which meets itself when the phase wraps.
 */
#include "Render/BodyPose.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

using Part = BodyPose::Part;

// Turns in degrees about the bone's x axis (positive leans the spine forward and swings a hanging
// limb backward) and z axis (a hanging left arm goes out with negative values, a right arm with
// positive ones), and y (the body's turn about the vertical).
struct Angles {
    float x = 0, y = 0, z = 0;
};

bool Left(Part part) {
    return part == Part::LeftArm || part == Part::LeftLeg;
}

// Multiplying by this mirrors an angle between the sides: -10 * Side gives -10 for the left arm
// and 10 for the right, both outward.
float Side(Part part) {
    return Left(part) ? 1.0f : -1.0f;
}

bool Arm(Part part) {
    return part == Part::LeftArm || part == Part::RightArm;
}

bool Leg(Part part) {
    return part == Part::LeftLeg || part == Part::RightLeg;
}

// Arms resting a little away from the body.
Angles Rest(Part part) {
    return Arm(part) ? Angles{0, 0, -10 * Side(part)} : Angles{};
}

// Opposite limbs swing together. At wave 1 and stride 40 the left leg is at 40 (back) and the
// right at -40 (forward), while the left arm is at -32 and the right at 32.
Angles Run(Part part, float wave, float stride) {
    if (Leg(part)) return {stride * wave * Side(part), 0, 0};
    if (Arm(part)) return {-0.8f * stride * wave * Side(part), 0, -12 * Side(part)};
    if (part == Part::Spine) return {12, 0, 0};
    return {};
}

// The three pieces of the swing meet without a jump: 0 to 45 by phase 0.35, down to -85 by 0.55,
// then back to 0 at 1. Halfway through the strike, at 0.45, it is 45 - 65 = -20.
Angles Kick(Part part, float phase) {
    // The kicking leg draws back, then swings through the ball and comes down again.
    const float swing = phase < 0.35f   ? 45 * phase / 0.35f
                        : phase < 0.55f ? 45 - 130 * (phase - 0.35f) / 0.2f
                                        : -85 * (1 - (phase - 0.55f) / 0.45f);
    if (part == Part::RightLeg) return {swing, 0, 0};
    if (part == Part::LeftArm) return {-20, 0, -50};
    if (part == Part::RightArm) return {20, 0, 40};
    // The spine leans against the leg: 12.75 degrees forward when the leg is at -85.
    if (part == Part::Spine) return {-0.15f * swing, 0, 0};
    return {};
}

Angles Stumble(Part part, float phase) {
    // Half a sine, so the body starts and ends upright and pitches furthest, 45 degrees at the
    // spine, at phase 0.5.
    const float lurch = std::sin(std::numbers::pi_v<float> * phase);
    if (part == Part::Spine) return {45 * lurch, 0, 0};
    if (Arm(part)) return {-100 * lurch, 0, -20 * Side(part)};
    if (Leg(part)) return {25 * lurch * Side(part), 0, 0};
    return {};
}

// On the ground feet first, leaning back on one arm.
Angles Slide(Part part) {
    if (part == Part::Hips) return {-65, 0, 0};
    if (part == Part::RightLeg) return {-25, 0, 0};
    if (part == Part::LeftLeg) return {30, 0, 0};
    if (part == Part::LeftArm) return {40, 0, -40};
    if (part == Part::RightArm) return {-40, 0, 50};
    if (part == Part::Spine) return {20, 0, 0};
    return {};
}

Angles Cheer(Part part, float wave) {
    if (Arm(part)) return {0, 0, (-160 + 15 * wave) * Side(part)};
    if (part == Part::Spine) return {-10, 0, 0};
    return {};
}

// Flat on the back.
Angles Fall(Part part) {
    if (part == Part::Hips) return {-85, 0, 0};
    if (Arm(part)) return {0, 0, -70 * Side(part)};
    if (Leg(part)) return {0, 0, -10 * Side(part)};
    return {};
}

// Takes no phase, so the legs stay split and the arms raised for the whole clip.
Angles Jump(Part part) {
    if (Leg(part)) return {-25 * Side(part), 0, 0};
    if (Arm(part)) return {0, 0, -130 * Side(part)};
    return {};
}

Angles Clap(Part part, float wave) {
    // Positive values on the left arm, mirrored on the right, bring the arms inward: the angle
    // runs from -5, slightly apart, to 35.
    if (Arm(part)) return {-80, 0, (15 + 20 * wave) * Side(part)};
    return {};
}

Angles Spin(Part part, float phase) {
    // One whole turn per clip, so the end of the clip matches its start.
    if (part == Part::Hips) return {0, 360 * phase, 0};
    if (part == Part::RightLeg) return {0, 0, 80};
    if (Arm(part)) return {0, 0, -80 * Side(part)};
    return {};
}

Angles Wave(Part part, float wave) {
    if (part == Part::RightArm) return {0, 0, 150 + 20 * wave};
    return Rest(part);
}

Angles AnglesOf(std::string_view motion, Part part, float phase) {
    const float wave = std::sin(2 * std::numbers::pi_v<float> * phase);
    if (motion == "run") return Run(part, wave, 40);
    if (motion == "dribble") return Run(part, wave, 25);
    if (motion == "kick") return Kick(part, phase);
    if (motion == "stumble") return Stumble(part, phase);
    if (motion == "slide") return Slide(part);
    if (motion == "cheer") return Cheer(part, wave);
    if (motion == "fall") return Fall(part);
    if (motion == "jump") return Jump(part);
    if (motion == "clap") return Clap(part, wave);
    if (motion == "spin") return Spin(part, phase);
    if (motion == "wave") return Wave(part, wave);
    return Rest(part);
}

}  // namespace

BodyPose::Part BodyPose::PartOf(std::string_view boneName) {
    // Whole endings are compared, so a prefix before "LeftArm" is accepted, while "LeftForeArm"
    // matches nothing and becomes Other.
    constexpr std::pair<std::string_view, Part> kEnds[] = {
        {"Hips", Part::Hips},          {"Spine", Part::Spine},       {"Head", Part::Head},
        {"LeftArm", Part::LeftArm},    {"RightArm", Part::RightArm}, {"LeftUpLeg", Part::LeftLeg},
        {"RightUpLeg", Part::RightLeg}};
    for (const auto& [end, part] : kEnds) {
        if (boneName.ends_with(end)) return part;
    }
    return Part::Other;
}

Quaternion BodyPose::Turn(std::string_view motion, Part part, float seconds, float length) {
    if (part == Part::Other) return Quaternion::identity();
    // Time past the end wraps: 2.5 seconds into a 2-second clip is phase 0.25. A length of zero or
    // less holds phase 0 instead of dividing by it.
    const float phase = length > 0 ? std::fmod(seconds, length) / length : 0.0f;
    const Angles angles = AnglesOf(motion, part, phase);
    return Quaternion::Euler(angles.x, angles.y, angles.z);
}

}  // namespace engine
