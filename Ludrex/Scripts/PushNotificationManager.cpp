/*
 * Puts the component into the root's push notification slot when it is created.
 */
#include "Ludrex/Scripts/PushNotificationManager.h"

#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(PushNotificationManager, -15)

void PushNotificationManager::Awake() {
    if (auto* root = ovManager()) root->pushNotificationManager = this;
}
