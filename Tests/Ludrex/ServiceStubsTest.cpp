/*
 * Checks that two service stubs sit in their root slots after a start and that calling them leaves
 * no log line.
 */
#include <gtest/gtest.h>

#include "Engine/Objects/Transform.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/NoInternetManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/PushNotificationManager.h"
#include "LudrexTestWorld.h"

namespace {

TEST(ServiceStubs, FillTheirRootSlotsAndDoNothing) {
    LudrexTestWorld run;
    run.Start();
    OVManager& root = *OVManager::instance;
    ASSERT_TRUE(root.noInternetManager);
    ASSERT_TRUE(root.pushNotificationManager);
    EXPECT_EQ(root.noInternetManager->transform().parent(), &root.transform());

    // Opened after the start, so messages from bringing up the root do not count.
    engine::LogCapture log;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    root.noInternetManager->CheckInternet();
#pragma GCC diagnostic pop
    root.pushNotificationManager->DeleteNotification("daily");
    EXPECT_EQ(root.pushNotificationManager->GetStatus(), "");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
