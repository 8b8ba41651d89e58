#pragma once

namespace engine {
class Transform;
}

// Resets of a transform's placement; each returns `that`.
class OVTransformExtensions {
public:
    OVTransformExtensions() = delete;

    // Local position zero, local rotation identity, local scale one.
    static engine::Transform& ResetLocalTransform(engine::Transform& that);
    // World position zero, world rotation identity, local scale one.
    static engine::Transform& ResetWorldTransform(engine::Transform& that);
};
