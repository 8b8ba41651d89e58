#include "Ludrex/Scripts/OVManager.h"

#include <string>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Reflector.h"
#include "Engine/Trace.h"
#include "Ludrex/Scripts/AnalyticsManager.h"
#include "Ludrex/Scripts/Mmp/MmpManager.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"

ENGINE_COMPONENT(OVManager, -20)

namespace {
// A manager the root's template should carry; its absence is a content fault, reported where it bites.
template <class T>
T* Required(const engine::Ref<T>& slot, std::string_view name) {
    if (!slot) engine::Debug::LogError("[Ludrex] OVManager : the root has no " + std::string(name));
    return slot.get();
}
}  // namespace

void OVManager::Reflect(engine::Reflector& r) {
    BaseManager::Reflect(r);
    r.Field("ovConfig", ovConfig);
}

bool OVManager::IsTestBuild() {
    using engine::Application;
    return Application::isEditor() || Application::isDevelopmentBuild() || Application::isDebugBuild();
}

void OVManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Object::DestroyImmediate(&gameObject());
        return;
    }
    instance = this;
    SetOvManager(this);
    engine::Object::DontDestroyOnLoad(&gameObject());
    if (!IsTestBuild() && ovConfig) {
        ovConfig->activeLogs = OVConfig::None;
        ovConfig->ABDebugLog = false;
    }
    engine::Debug::Log("[Ludrex] OVManager : Initialize !");
}

void OVManager::Start() {
    auto* data = Required(dataManager, "dataManager");
    if (!data) return;
    data->SetPlayerLaunchCount(data->GetPlayerLaunchCount() + 1);
    if (data->GetPlayerLaunchCount() != 20) return;
    if (auto* mmp = Required(mmpManager, "mmpManager")) {
        mmp->OnMmpsInit.AddListener([this] {
            if (auto* listener = mmpManager.get()) listener->SendEvent("20_game_launch");
        });
    }
}

int OVManager::GetPlayerLaunchCount() const {
    auto* data = Required(dataManager, "dataManager");
    return data ? data->GetPlayerLaunchCount() : 0;
}

void OVManager::OnGameStarted(int level) {
    if (hasGameStarted_) return;
    hasGameStarted_ = true;
    if (auto* analytics = Required(analyticsManager, "analyticsManager")) analytics->OnGameStarted(level);
    if (auto* data = Required(dataManager, "dataManager"))
        data->SetPlayerGameCount(data->GetPlayerGameCount() + 1);
    _currentLevel = level;
    engine::Trace::Line("service", "game started level " + std::to_string(level));
}

void OVManager::OnGameFinished(bool levelComplete, float score) {
    if (!hasGameStarted_) return;
    hasGameStarted_ = false;
    if (auto* analytics = Required(analyticsManager, "analyticsManager")) {
        analytics->OnGameFinished(levelComplete, score);
    }
    if (auto* data = Required(dataManager, "dataManager")) {
        data->IncrementLevelPlayed(_currentLevel, levelComplete);
    }
    engine::Trace::Line("service", std::string("game finished ") + (levelComplete ? "won" : "lost") +
                                       " level " + std::to_string(_currentLevel));
}
