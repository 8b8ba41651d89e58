/*
 * Both resets overwrite position, rotation and scale in place and hand back the same reference, so
 * calls can be chained.
 */
#include "Src/Scripts/Extensions/OVTransformExtensions.h"

#include "Engine/Objects/Transform.h"

engine::Transform& OVTransformExtensions::ResetLocalTransform(engine::Transform& that) {
    that.SetLocalPosition(engine::Vector3::zero());
    that.SetLocalRotation(engine::Quaternion::identity());
    that.SetLocalScale(engine::Vector3::one());
    return that;
}

engine::Transform& OVTransformExtensions::ResetWorldTransform(engine::Transform& that) {
    that.SetPosition(engine::Vector3::zero());
    that.SetRotation(engine::Quaternion::identity());
    // Scale stays relative to the parent: under a parent of scale 2 the object appears at twice
    // its size.
    that.SetLocalScale(engine::Vector3::one());
    return that;
}
