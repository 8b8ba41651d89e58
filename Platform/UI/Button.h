#pragma once

#include <string>
#include <vector>

#include "Engine/Objects/Event.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Reflector.h"
#include "UI/Image.h"

namespace engine {

// A widget the player clicks. A click runs the calls wired in content, in their order, and then the
// listeners added in code, in the order they were added. A button that is not interactable, is
// disabled or sits on an inactive object ignores clicks.
class Button final : public Behaviour {
public:
    // A method called by name on the first component of `target` that declares it.
    struct WiredCall {
        Ref<GameObject> target;
        std::string method;
        MethodArgument argument;

        void Reflect(Reflector& reflector);
    };

    // Listeners added in code. Removing every listener leaves the calls wired in content in place.
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // The button's own picture, tinted by the game to show its state.
    const Ref<Image>& image() const { return image_; }
    void SetImage(Ref<Image> image) { image_ = std::move(image); }
    // Whether a click would reach the listeners now.
    bool clickable() const { return interactable_ && isActiveAndEnabled(); }

    void Click();

    void Reflect(Reflector& reflector) override;

private:
    void Run(const WiredCall& call) const;

    bool interactable_ = true;
    Ref<Image> image_;
    std::vector<WiredCall> wiredCalls_;
};

}  // namespace engine
