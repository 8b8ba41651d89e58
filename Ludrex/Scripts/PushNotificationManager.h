#pragma once

#include <string>
#include <string_view>

#include "Ludrex/Scripts/BaseManager.h"

// Keeps its place among the root's managers; there is no notification back end behind it.
class PushNotificationManager : public BaseManager {
public:
    void DeleteNotification(std::string_view /*key*/) {}
    std::string GetStatus() const { return ""; }

    void Awake() override;
};
