#include "Ludrex/Scripts/FirebaseManager.h"

#include "Sdk/AnalyticsSdk.h"

ENGINE_COMPONENT(FirebaseManager, -15)

void FirebaseManager::Start() {
    // Collection goes on whatever the check found: a failed check is not acted upon.
    engine::AnalyticsSdk::CheckAndFixDependenciesAsync(
        [](bool) { engine::AnalyticsSdk::SetAnalyticsCollectionEnabled(true); });
}
