#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/BaseManager.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

// The service library's own consent popup: three steps that ask the player to accept data use for
// analytics and for advertising, all at once or purpose by purpose, list the privacy policies and
// store the two answers. Nothing opens it on its own; a caller uses Show and reads the flags after.
class GdprManager : public BaseManager {
public:
    struct Privacy {
        std::string label;
        std::string link;
        bool display = true;
        void Reflect(engine::Reflector& r);
    };

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Button> pfBPrivacy;
    engine::Ref<engine::GameObject> gridPrivacies;
    engine::Ref<engine::GameObject> step1;
    engine::Ref<engine::GameObject> step2;
    engine::Ref<engine::GameObject> step3;
    engine::Ref<engine::Button> bS1Accept, bS1No;
    engine::Ref<engine::Button> bS2Accept, bS2Next;
    engine::Ref<engine::Button> bS3Accept, bS3Back;
    engine::Ref<engine::Toggle> togAnalytics;
    engine::Ref<engine::Toggle> togAds;
    std::vector<engine::Ref<engine::Text>> texts;  // labels whose "[GAME]" becomes the product name
    std::vector<Privacy> privacies = DefaultPrivacies();

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

    // Presets the toggles from the stored flags and shows step 1; `action` runs once the player answered.
    void Show(std::function<void()> action);

    static std::vector<Privacy> DefaultPrivacies();

private:
    void InitPrivacies();
    void ShowStep(const engine::Ref<engine::GameObject>& step);
    void ShowStep2() { ShowStep(step2); }
    void ShowStep3() { ShowStep(step3); }
    void HideAllSteps();
    // Stores both flags from the player's answer, hides the popup and runs the caller's action.
    void Answer(bool analytics, bool ads);
    void Accept() { Answer(true, true); }

    std::function<void()> _action;
};
