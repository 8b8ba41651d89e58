#pragma once

#include <functional>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The chest screen's button of one chest; its first child is what Enable shows and hides.
class UI_ChestButton : public OVBehaviour {
public:
    engine::Ref<engine::Image> _videoImage;
    std::function<void()> OnClick;

    void Enable(bool enabled);
    void ShowVideoIcon(bool shown);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Button> _button;
};
