/*
 * Sets up the single service root and turns launches and level starts and finishes into stored
 * counts and analytics calls. Awake claims the static instance and publishes the root to the other
 * managers; Start then counts the launch. OnGameStarted and OnGameFinished work as a pair through
 * hasGameStarted_, and the finish uses the level remembered at the start.
 */
#include "Ludrex/Scripts/OVManager.h"

#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/Trace.h"
#include "Ludrex/Scripts/Abstracts/ADataManager.h"
#include "Ludrex/Scripts/AnalyticsManager.h"
#include "Ludrex/Scripts/Mmp/MmpManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"

ENGINE_COMPONENT(OVManager, -20)

void OVManager::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("ovConfig", ovConfig);
}

bool OVManager::IsTestBuild() {
    using engine::Application;
    return Application::isEditor() || Application::isDevelopmentBuild() || Application::isDebugBuild();
}

void OVManager::Awake() {
    // A second root destroys its own object and returns before it touches the shared instance, so
    // the first one stays in charge.
    if (instance && instance.get() != this) {
        engine::Object::DestroyImmediate(&gameObject());
        return;
    }
    instance = this;
    SetOvManager(this);
    engine::Object::DontDestroyOnLoad(&gameObject());
    // Outside test builds the log switches are forced off in the loaded configuration, whatever
    // the asset holds.
    if (!IsTestBuild() && ovConfig) {
        ovConfig->activeLogs = OVConfig::None;
        ovConfig->ABDebugLog = false;
    }
    engine::Debug::Log("[Ludrex] OVManager : Initialize !");
}

void OVManager::Start() {
    auto* store = data();
    if (!store) return;
    const int launches =
        ADataManager::CountAfter(OVDataManager::PLAYER_LAUNCH_COUNT, store->GetPlayerLaunchCount());
    store->SetPlayerLaunchCount(launches);
    // An exact comparison, so the event belongs to the launch that brings the count to 20: at 19
    // or 21 no listener is added.
    if (launches != 20) return;
    if (auto* mmp = RootSlot(&OVManager::mmpManager, "mmpManager")) {
        // The listener lives in the attribution manager's own event, so it holds only that manager.
        mmp->OnMmpsInit.AddListener([mmp = engine::Ref<MmpManager>(mmp)] {
            if (mmp) mmp->SendEvent("20_game_launch");
        });
    }
}

int OVManager::GetPlayerLaunchCount() const {
    auto* store = data();
    return store ? store->GetPlayerLaunchCount() : 0;
}

void OVManager::OnGameStarted(int level) {
    // A second start before a finish is ignored entirely: after OnGameStarted(3), OnGameStarted(4)
    // counts no game and the current level stays 3.
    if (hasGameStarted_) return;
    hasGameStarted_ = true;
    if (auto* analytics = RootSlot(&OVManager::analyticsManager, "analyticsManager"))
        analytics->OnGameStarted(level);
    if (auto* store = data()) {
        store->SetPlayerGameCount(
            ADataManager::CountAfter(OVDataManager::PLAYER_GAME_COUNT, store->GetPlayerGameCount()));
    }
    _currentLevel = level;
    engine::Trace::Line("service", "game started level " + std::to_string(level));
}

void OVManager::OnGameFinished(bool levelComplete, float score) {
    // A finish without a start, or a repeated finish, reports and stores nothing.
    if (!hasGameStarted_) return;
    hasGameStarted_ = false;
    if (auto* analytics = RootSlot(&OVManager::analyticsManager, "analyticsManager")) {
        analytics->OnGameFinished(levelComplete, score);
    }
    // Credits the level given to OnGameStarted, since the finish call carries none.
    if (auto* store = data()) store->IncrementLevelPlayed(_currentLevel, levelComplete);
    engine::Trace::Line("service", std::string("game finished ") + (levelComplete ? "won" : "lost") +
                                       " level " + std::to_string(_currentLevel));
}
