#include "Ludrex/Scripts/AnalyticsManager.h"

#include <algorithm>

#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(AnalyticsManager, -15)

void AnalyticsManager::Awake() {
    if (auto* root = ovManager()) root->analyticsManager = this;
}

void AnalyticsManager::OnGameStarted(int /*level*/) {}

void AnalyticsManager::OnGameFinished(bool /*levelComplete*/, float /*score*/) {}

AnalyticsManager::SessionData& AnalyticsManager::GetSession() {
    if (!_session) _session.emplace();
    return *_session;
}

void AnalyticsManager::AddEvent(std::string_view name) {
    auto& events = GetSession().events;
    auto found = std::ranges::find(events, name, &std::pair<std::string, int>::first);
    if (found == events.end()) {
        events.emplace_back(std::string(name), 1);
    } else {
        ++found->second;
    }
}
