/*
 * Writes small reflected structs to JSON text and reads them back. Reflect() decides the order of
 * the fields, including those of nested structs and list elements, so the tests compare whole
 * strings. Floats must use few digits and still return as the same value.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "Engine/Content/JsonUtility.h"
#include "Engine/Math/Vector3.h"

namespace engine {
namespace {

// Declared in an order that is not the names' order, at every level.
struct Prize {
    std::string name;
    int amount = 0;
    float weight = 0;
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("amount", amount);
        r.Field("weight", weight);
    }
};

// Nests Prize both in a list and as a direct field, so order is checked at each level.
struct Shelf {
    int version = 0;
    std::vector<Prize> prizes;
    Vector3 spot;
    Prize best;
    void Reflect(Reflector& r) {
        r.Field("version", version);
        r.Field("prizes", prizes);
        r.Field("spot", spot);
        r.Field("best", best);
    }
};

TEST(EngineJsonUtility, WritesFieldsInDeclarationOrderAndFloatsInTheirShortestForm) {
    EXPECT_EQ(JsonUtility::ToJson(Prize{"Coins", 50, 0.1f}), R"({"name":"Coins","amount":50,"weight":0.1})");

    // A third needs eight digits, 0.33333334, to be told from its neighbouring floats, while 0.1f
    // needs one.
    Shelf shelf{3, {{"Skin", 1, 2.5f}}, Vector3(0.1f, -0.3f, 1e-7f), {"Chest", 2, 1.0f / 3.0f}};
    EXPECT_EQ(JsonUtility::ToJson(shelf),
              R"({"version":3,"prizes":[{"name":"Skin","amount":1,"weight":2.5}],"spot":[0.1,-0.3,1e-07],)"
              R"("best":{"name":"Chest","amount":2,"weight":0.33333334}})");
}

TEST(EngineJsonUtility, EveryFloatReadsBackAsTheSameFloat) {
    // Includes the largest float, the smallest normal one and the smallest of all. 16777217 has no
    // float of its own and is already rounded to 16777216 before it is written.
    for (float value :
         {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-7f, -0.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 123456.79f}) {
        SCOPED_TRACE(value);
        const auto back = JsonUtility::FromJson<Prize>(JsonUtility::ToJson(Prize{"", 0, value}));
        EXPECT_EQ(back.weight, value);
    }
}

}  // namespace
}  // namespace engine
