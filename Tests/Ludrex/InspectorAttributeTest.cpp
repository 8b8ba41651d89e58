/*
 * Checks in what form and order the two show attributes keep the enum values passed to them: one
 * stores the values' names, the other their integer values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ludrex/Scripts/ConditionalAttribute/OvEnumShowAttribute.h"
#include "Ludrex/Scripts/ConditionalAttribute/OvFlagShowAttribute.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "UI/Image.h"

namespace {

TEST(InspectorAttributes, EnumValuesAreKeptByNameAndFlagValuesAsNumbers) {
    const OvEnumShowAttribute byName("imageType", {engine::Image::Type::Filled, engine::Image::Type::Simple});
    EXPECT_EQ(byName.ConditionalSourceField, "imageType");
    EXPECT_EQ(byName.HideWhenEqualToValues, (std::vector<std::string>{"Filled", "Simple"}));

    const OvFlagShowAttribute byNumber("activeLogs", {OVConfig::LDRequests, OVConfig::ApplovinMax});
    // LDRequests is stored as 2 and ApplovinMax as 4, so renumbering either flag fails here.
    EXPECT_EQ(byNumber.HideWhenEqualToValues, (std::vector<int>{2, 4}));
}

}  // namespace
