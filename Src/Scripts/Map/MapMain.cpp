/*
 * Keeps the stadium in step with the level and the final shot. On Home the game controller calls
 * UpdateColor after building the level, then InitMapMain to bring back the net and walls.
 * PlacementAim moves the marker and stores the position that AimPosition later returns. Missing
 * scene objects are logged and their step is left out.
 */
#include "Src/Scripts/Map/MapMain.h"

#include <algorithm>
#include <string>

#include "Effects/Material.h"
#include "Effects/MeshRenderer.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"
#include "Src/Scripts/Game.h"
#include "Src/Scripts/Map/Map.h"

ENGINE_COMPONENT(MapMain, 0)

void MapMain::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("meshRenderer", meshRenderer);
    r.Field("aim", aim);
    r.Field("materials", materials);
    r.Field("Net", Net);
    r.Field("NetFracture", NetFracture);
    r.Field("NetCollision", NetCollision);
    r.Field("Tribune", Tribune);
    r.Field("ABGameObjectRoad", ABGameObjectRoad);
    r.Field("FractureWall", FractureWall);
    r.Field("Sphere", Sphere);
    r.Field("Walls", Walls);
}

void MapMain::Show(const engine::Ref<engine::GameObject>& object, std::string_view field, bool shown) {
    if (!object) {
        engine::Debug::LogError("MapMain: no " + std::string(field) + " object set", this);
        return;
    }
    object->SetActive(shown);
}

void MapMain::Start() {
    // With four materials, for example, Orange (4) has none, and UpdateColor would keep the
    // previous pitch material.
    if (materials.size() < kColorCount)
        engine::Debug::LogError("La map n'est pas normal, qui a fait ça ? purée...");
    Show(Tribune, "Tribune", false);
    Show(ABGameObjectRoad, "ABGameObjectRoad", true);
}

void MapMain::InitMapMain() {
    Show(Net, "Net", true);
    if (Walls) {
        const auto& walls = Walls->transform();
        // Only the direct children are switched on; the Walls object keeps its own active state.
        for (size_t i = 0; i < walls.childCount(); ++i) walls.GetChild(i)->gameObject().SetActive(true);
    } else {
        engine::Debug::LogError("MapMain: no Walls object set", this);
    }
    Show(NetCollision, "NetCollision", true);
}

void MapMain::UpdateColor() {
    // The level comes from the game controller's `map`, so that must be set before this runs.
    const Map* level = game() ? game()->map.get() : nullptr;
    if (!level) {
        engine::Debug::LogError("MapMain: no current level to take its colour from", this);
        return;
    }
    if (!meshRenderer) {
        engine::Debug::LogError("MapMain: no pitch renderer (meshRenderer) set", this);
        return;
    }
    const auto index = static_cast<size_t>(level->colorMap);
    // A theme without a material leaves the pitch as it is.
    if (index >= materials.size() || !materials[index]) {
        engine::Debug::LogError("MapMain: no pitch material for colour " + std::to_string(index), this);
        return;
    }
    meshRenderer->SetMaterial(materials[index].get());
}

void MapMain::PlacementAim(float p) {
    if (!aim) {
        engine::Debug::LogError("MapMain: no aim marker set", this);
        return;
    }
    // p = 2 gives x = -0.5; p = -5 gives 1.25, held at 0.95. The limit is reached at 3.8 either
    // way.
    const float x = std::clamp(-0.25f * p, -0.95f, 0.95f);
    aim->SetLocalPosition({x, 0.2f, 0.0f});
    // Read after the move, and kept as a copy: later movement of the marker does not change the
    // stored target.
    _aimPosition = aim->position();
}
