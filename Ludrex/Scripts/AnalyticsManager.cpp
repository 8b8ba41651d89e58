#include "Ludrex/Scripts/AnalyticsManager.h"

#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(AnalyticsManager, -15)

void AnalyticsManager::Awake() {
    if (auto* root = ovManager()) root->analyticsManager = this;
}

void AnalyticsManager::OnGameStarted(int /*level*/) {}

void AnalyticsManager::OnGameFinished(bool /*levelComplete*/, float /*score*/) {}
