#include "engine/content/AssetJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

TEST(AssetErrorsTest, EveryReportIsKeptAsOneLineNamingSourceAndField) {
    nlohmann::json document = nlohmann::json::parse(R"({"speed": "fast", "keys": [1, {"time": -1}]})");
    AssetErrors errors("content/records/guns.json");
    JsonField root(&document, "GunConfig.Rifle", errors);
    root.Number("speed", 1.0f);
    root.RequiredString("name");
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.lines()[0].rfind("content/records/guns.json: GunConfig.Rifle.speed: ", 0), 0u) << errors.lines()[0];
    EXPECT_EQ(errors.lines()[1].rfind("content/records/guns.json: GunConfig.Rifle", 0), 0u) << errors.lines()[1];
    EXPECT_FALSE(errors.ok());
}

}  // namespace
}  // namespace Engine
