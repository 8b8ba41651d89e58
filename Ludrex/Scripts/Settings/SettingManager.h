#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Objects/Ref.h"
#include "Ludrex/Scripts/BaseManager.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class LangSelector;
class OVConfig;
class SettingsDebugWindow;

// The service library's settings screen: switches for sound effects, music and haptics, the language
// list, the data-privacy button, the version label (a double tap opens the debug window) and the
// close buttons. It lives with the root and stays hidden until Show.
class SettingManager : public BaseManager {
public:
    static constexpr engine::Color COLOR_ON{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1.0f};
    // Two taps of the version label closer than this, in real seconds, open the debug window.
    static constexpr float DOUBLE_TAP_SECONDS = 0.3f;

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> bClose;
    engine::Ref<engine::Button> bCloseBlackBG;
    engine::Ref<engine::Button> bDataPrivacy;
    engine::Ref<engine::Button> bSoundEffect;
    engine::Ref<engine::Button> bSoundMusic;
    engine::Ref<engine::Button> bVibration;
    engine::Ref<engine::GameObject> panelBts;
    engine::Ref<engine::Button> bLang;
    engine::Ref<engine::Transform> langsContent;
    std::vector<engine::Ref<LangSelector>> langSelectors;
    engine::Ref<engine::Text> tVersion;
    engine::Ref<engine::Button> bVersion;
    engine::Ref<SettingsDebugWindow> debugWindow;

    void Show();
    // Landscape screens match the canvas between width and height, portrait ones by width.
    void UpdateCanvasScaler();

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ShowSwitchesOfEnabledFeatures(const OVConfig& config);
    void WriteVersion();
    void OnVersionTap();
    void InitLanguages();
    void ShowCurrentFlag();
    void AddButtonListeners();
    // Adds a click listener that runs only while this screen exists; a missing button is a content fault.
    void Listen(const engine::Ref<engine::Button>& button, std::string_view field,
                std::function<void()> action);
    void RefreshTints();

    float _versionLastClick = 0.0f;
};
