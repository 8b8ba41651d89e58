#pragma once

#include <string>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Sprite;
class TextLabel;
}  // namespace engine

// One chest of the chest screen: it opens and shows the reward it was given.
class Chest : public OVBehaviour {
public:
    engine::Ref<engine::GameObject> _rewardContainer;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::TextLabel> _text;

    // Opens the chest and grows the reward out of it half a second later.
    void ShowReward(const engine::Ref<engine::Sprite>& icon, const std::string& title);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Animator> _anim;
};
