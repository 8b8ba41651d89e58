#pragma once

#include <string_view>

#include "Engine/Math/Quaternion.h"

namespace engine {

// The bone turns that stand in for a clip's curves when a body is drawn: an animator state names
// its body motion in content ("motion": "run", "kick", ...), and each motion turns the hips, the
// spine, the head, the arms and the legs of a humanoid rig over the clip's play. Bones are told
// apart by the ends of their names ("Hips", "Spine", "Head", "LeftArm", "RightArm", "LeftUpLeg",
// "RightUpLeg"); other bones and unknown motions keep their rest pose.
class BodyPose {
public:
    enum class Part { Other, Hips, Spine, Head, LeftArm, RightArm, LeftLeg, RightLeg };

    static Part PartOf(std::string_view boneName);
    // The turn of `part`, in the bone's own axes, `seconds` into a clip of `length` seconds.
    static Quaternion Turn(std::string_view motion, Part part, float seconds, float length);
};

}  // namespace engine
