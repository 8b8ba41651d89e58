#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Objects/World.h"
#include "Sdk/SdkCallbacks.h"

namespace engine {

// Stand-in for the social SDK: initialised once (its answer comes after a delay), then told that
// the app was activated. While it covers the game with its own screen it calls the hide callback
// with false, and with true when the game shows again. Every call and answer is traced (category "sdk").
class SocialSdk final : public WorldSystem {
public:
    struct Settings {
        float initDelayMin = 0.1f;  // real seconds before the initialisation answers
        float initDelayMax = 0.5f;
        bool initFails = false;
    };
    static Settings& settings();
    static SocialSdk& instance();

    using HideCallback = std::function<void(bool isGameShown)>;

    bool IsInitialized() const { return initialized_; }
    // App id, client token and the other options come from the SDK's own settings.
    void Init(std::string_view locale, HideCallback onHide, std::function<void()> onInitComplete);
    void ActivateApp();
    // The SDK's own screen covering the game (false) or handing it back (true).
    void ShowGame(bool isGameShown);

    bool appActivated() const { return appActivated_; }
    const std::string& locale() const { return locale_; }

    void Input() override { answers_.RunDue(); }

private:
    SdkCallbacks answers_;
    bool initialized_ = false, initStarted_ = false, appActivated_ = false;
    std::string locale_;
    HideCallback onHide_;
};

}  // namespace engine
