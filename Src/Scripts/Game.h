#pragma once

#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Event.h"
#include "Engine/Objects/Reflector.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class TextLabel;
}
class Map;
class MapMain;
class MenuGame;
class MenuHome;
class MenuLose;
class MenuSkinBalls;
class MenuSkinPlayer;
class MenuWin;
class Net;
class OVRatePopup;

// The game controller: owns the match state, raises its change, drives the screens, the camera,
// the player and the service root on each transition, and rebuilds the level on Home.
class Game : public OVBehaviour {
public:
    enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4, SkinBalls = 5, SkinPlayer = 6 };
    using StateChangeEvent = engine::Event<States>;

    engine::Ref<MapMain> mapMain;
    std::vector<engine::Ref<engine::TextLabel>> levelCounters;
    StateChangeEvent onStateChange;
    engine::Ref<MenuHome> menuHome;
    engine::Ref<MenuGame> menuGame;
    engine::Ref<MenuLose> menuLose;
    engine::Ref<MenuWin> menuWin;
    engine::Ref<MenuSkinBalls> menuSkinBalls;
    engine::Ref<MenuSkinPlayer> menuSkinPlayer;
    engine::Ref<Net> net;
    engine::Ref<OVRatePopup> ratePopup;
    engine::Ref<Map> map;
    int abindex = 0;

    States state() const { return _state; }
    void state(States value);
    engine::Vector3 AimPosition() const;

    // These act on the game controller of the scene (GAME), whichever component calls them.
    static void Home();
    static void Play();
    static void Win();
    static void SkinBalls();
    static void SkinPlayer();
    // While Playing, enters Lose after `time` seconds of game time (without testing the state again).
    void Lose(float time = 0.0f);
    // Sets the time scale and the physics step to 0.02 s times it.
    void SlowMotion(float timescale = 1.0f);
    bool ABGaugeStyle() const { return true; }
    bool AbGoalKeeper() const { return false; }

    void Start() override;
    void OnDestroyNotQuitting() override;
    void Reflect(engine::Reflector& r) override;

private:
    static void SetStateOfGame(States value);
    void OnHome();
    void OnPlaying();
    void OnLose();
    void OnWin();
    void HideAllMenus();
    void Reset();

    States _state = States::None;
};

ENGINE_ENUM_NAMES(Game::States, "None", "Home", "Playing", "Lose", "Win", "SkinBalls", "SkinPlayer")
