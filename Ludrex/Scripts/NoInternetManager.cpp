/*
 * Puts this component in the root's noInternetManager slot on Awake.
 */
#include "Ludrex/Scripts/NoInternetManager.h"

#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(NoInternetManager, -15)

void NoInternetManager::Awake() {
    if (auto* root = ovManager()) root->noInternetManager = this;
}
