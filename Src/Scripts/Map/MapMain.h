#pragma once

#include <string_view>
#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Map/ColorMap.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

// The stadium: the persistent part of the pitch. It holds the goal net and its collider, the break
// walls behind the goal, the final shot's aim marker and one pitch material per colour theme; the
// current level is built under it.
class MapMain : public OVBehaviour {
public:
    static constexpr size_t kColorCount = engine::EnumNames<ColorMap>::names.size();

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Transform> aim;
    std::vector<engine::Ref<engine::Material>> materials;
    engine::Ref<engine::GameObject> Net;
    engine::Ref<engine::GameObject> NetFracture;
    engine::Ref<engine::GameObject> NetCollision;
    engine::Ref<engine::GameObject> Tribune;
    engine::Ref<engine::GameObject> ABGameObjectRoad;
    engine::Ref<engine::GameObject> FractureWall;
    engine::Ref<engine::GameObject> Sphere;
    engine::Ref<engine::GameObject> Walls;

    // Where the final shot flies: the aim marker's world position after the last PlacementAim.
    engine::Vector3 AimPosition() const { return _aimPosition; }

    // On every Home: shows again what an offensive final shot removed (net, walls, net collider).
    void InitMapMain();
    // The pitch takes the material of the current level's colour theme.
    void UpdateColor();
    // Slides the aim marker sideways by -p / 4 (within ±0.95) and remembers its world position.
    void PlacementAim(float p);

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Show(const engine::Ref<engine::GameObject>& object, std::string_view field, bool shown);

    engine::Vector3 _aimPosition = engine::Vector3::zero();
};
