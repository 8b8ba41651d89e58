#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Platform/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// Sizes no other component of the test program has, so that their pools hold only these.
struct Ballast : Script {
    std::array<std::byte, 1904> load{};
};
struct Cargo : Script {
    std::array<std::byte, 2896> load{};
};

std::uintptr_t AddressOf(const Component& component) {
    return reinterpret_cast<std::uintptr_t>(&component);
}

TEST(EngineComponentPool, ComponentsOfOneSizeMadeOneAfterAnotherSitSideBySide) {
    TestWorld world;
    std::vector<std::uintptr_t> addresses;
    for (int i = 0; i < 8; ++i) {
        auto& object = GameObject::Create("Carrier");
        object.AddComponent<Cargo>();  // another size in between goes to a pool of its own
        addresses.push_back(AddressOf(object.AddComponent<Ballast>()));
    }
    // In whatever order slots freed by an earlier run come back, they form one block.
    std::ranges::sort(addresses);
    const auto stride = addresses[1] - addresses[0];
    EXPECT_GE(stride, sizeof(Ballast));
    EXPECT_LT(stride, sizeof(Ballast) + alignof(std::max_align_t));
    for (size_t i = 1; i < addresses.size(); ++i) EXPECT_EQ(addresses[i] - addresses[i - 1], stride) << i;
}

TEST(EngineComponentPool, AFreedComponentsMemoryIsHandedOutAgainOnlyAfterTheEndOfTheFrame) {
    TestWorld world;
    auto& object = GameObject::Create("Carrier");
    const auto freed = AddressOf(object.AddComponent<Ballast>());
    Object::DestroyImmediate(object.GetComponent<Ballast>());
    // A caller may still hold the freed component by reference until the frame ends.
    EXPECT_NE(AddressOf(object.AddComponent<Ballast>()), freed);
    world.Frames(1);
    EXPECT_EQ(AddressOf(object.AddComponent<Ballast>()), freed);  // rebuilt levels take no new memory
}

}  // namespace
}  // namespace engine
