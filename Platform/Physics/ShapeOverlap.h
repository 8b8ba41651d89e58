#pragma once

class btCollisionObject;

namespace engine {

enum class Overlap { No, Yes, Unsure };

// Whether two objects' shapes overlap, when both are boxes, spheres or capsules, decided the way
// Bullet's own contact test decides it (its shapes are cores wrapped in their collision margins)
// but without its general narrow phase. Unsure for other shapes, and where the answer is too close
// to call in floats: Bullet's test of the pair then decides.
Overlap QuickOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace engine
