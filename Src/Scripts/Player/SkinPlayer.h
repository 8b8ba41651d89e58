#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class GameObject;
}

// Shows one of a model's alternative bodies at a time.
class SkinPlayer : public OVBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> skins;
    engine::Ref<engine::GameObject> currentSkin;

    int CurrentIndex() const { return _currentIndex; }
    // Shows the body at `index` when it differs from the current one.
    void CurrentIndex(int index);
    void SelectSkin(int index);
    void TestMoins();
    void TestPlus();

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ShowCurrent();

    int _currentIndex = 0;
};
