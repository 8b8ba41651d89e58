/*
 * Checks how ISingleton registers an instance, handles a duplicate and reads and writes the store.
 * Two module types derived from it show that registration is separate for each closed type, and a
 * counter in the probe shows that a derived Awake runs to its end even for a duplicate.
 * Destruction takes effect at the end of a frame, so the tests step the world before they look at
 * its result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Engine/Store/PlayerPrefs.h"
#include "Platform/TestWorld.h"
#include "Src/Packages/Utils/ISingleton.h"

namespace {

using engine::GameObject;

// A module of the test's own: it counts its own creation steps, which run after the base's.
class ProbeModule : public ISingleton<ProbeModule> {
public:
    void Awake() override {
        ISingleton<ProbeModule>::Awake();
        ++createdSteps;
    }
    // These wrappers pass the name on unchanged to the inherited accessors, so a test can compare
    // keys with PlayerPrefs directly.
    static std::string Read(const char* name) { return GetString(name); }
    static int ReadInt(const char* name) { return GetInt(name); }
    static float ReadFloat(const char* name) { return GetFloat(name); }
    static void Write(const char* name, int value) { SetInt(name, value); }
    static inline int createdSteps = 0;
};

// A second closed type: its Instance is its own.
class OtherModule : public ISingleton<OtherModule> {};

class Modules : public ::testing::Test {
protected:
    // The counter is static and outlives a test, so it starts from zero here.
    Modules() { ProbeModule::createdSteps = 0; }
    engine::testing::TestWorld world_;
};

TEST_F(Modules, TheFirstCreatedStaysTheInstanceAndASecondRemovesOnlyItsComponent) {
    auto& first = GameObject::Create("First").AddComponent<ProbeModule>();
    auto& secondObject = GameObject::Create("Second");
    auto& second = secondObject.AddComponent<ProbeModule>();
    EXPECT_EQ(ProbeModule::Instance(), &first);
    EXPECT_EQ(ProbeModule::createdSteps, 2) << "the module's own steps follow the base call in both cases";
    EXPECT_EQ(OtherModule::Instance(), nullptr);

    // The reference turns false once its component is destroyed, which a plain C++ reference could
    // not show.
    engine::Ref<ProbeModule> duplicate(second);
    world_.Frames(1);
    EXPECT_FALSE(duplicate) << "the duplicate's component goes at the end of the frame";
    EXPECT_TRUE(engine::Ref<GameObject>(secondObject)) << "its object stays";
    EXPECT_EQ(ProbeModule::Instance(), &first) << "destroying the duplicate leaves Instance alone";
}

TEST_F(Modules, AfterTheRegisteredOneIsDestroyedTheNextOneRegisters) {
    auto& first = GameObject::Create("First").AddComponent<ProbeModule>();
    engine::Object::Destroy(&first);
    // Instance is cleared once the destruction has gone through, which frees the place for the
    // next module.
    world_.Frames(1);
    EXPECT_EQ(ProbeModule::Instance(), nullptr);

    auto& next = GameObject::Create("Next").AddComponent<ProbeModule>();
    EXPECT_EQ(ProbeModule::Instance(), &next);
}

TEST_F(Modules, StoreAccessUsesThePlainKeyAndItsDefaults) {
    EXPECT_EQ(ProbeModule::Read("ABSENT"), "");
    EXPECT_EQ(ProbeModule::ReadInt("ABSENT"), 0);
    EXPECT_EQ(ProbeModule::ReadFloat("ABSENT"), 0.0f);
    ProbeModule::Write("COINS", 12);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("COINS"), 12) << "no suffix is appended";
}

}  // namespace
