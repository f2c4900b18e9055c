/*
 * Checks the wording and order of what AssetErrors collects while JsonField values are read. Each
 * test wraps a parsed document in a root field tied to one collector; children taken from the root
 * add to that same collector, so its lines come out in reading order. One test uses the default
 * phrasing and the other the subject phrasing.
 */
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
    // Only what was read is reported: "fast" is no number and "name" is absent, while the odd
    // "keys" array is never looked at.
    ASSERT_EQ(errors.count(), 2);
    // rfind with position 0 matches only at the start, so this is a prefix test and the tail of
    // the message stays free.
    EXPECT_EQ(errors.lines()[0].rfind("content/records/guns.json: GunConfig.Rifle.speed: ", 0), 0u)
        << errors.lines()[0];
    EXPECT_EQ(errors.lines()[1].rfind("content/records/guns.json: GunConfig.Rifle", 0), 0u) << errors.lines()[1];
    EXPECT_FALSE(errors.ok());
}

// Readers whose complaints read as sentences about the field put its path first; the document
// itself keeps the path form, as "(root)" makes no subject.
TEST(AssetErrorsTest, SubjectPhrasingMakesTheFieldTheSubject) {
    nlohmann::json document = nlohmann::json::parse(R"({"keys": [{"value": "high"}], "tangent": 1})");
    AssetErrors errors("curves.json", AssetErrors::Keep::All, AssetErrors::Phrasing::Subject);
    JsonField root(&document, "", errors);
    // The first key has no "time", yet the field for it still knows its full path and can report.
    root["keys"].At(0)["time"].Fail("is missing");
    root["keys"].At(0)["value"].FailExpected("a number");
    EXPECT_FALSE(root.ExpectOnly({"keys"}));
    root.FailExpected("a curve");
    const std::vector<std::string> expected = {
        "curves.json: keys[0].time is missing",
        "curves.json: keys[0].value must be a number, got \"high\"",
        "curves.json: tangent is not a known field (expected keys)",
        "curves.json: (root): expected a curve, got {",
    };
    ASSERT_EQ(errors.count(), 4);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(errors.lines()[i].rfind(expected[i], 0), 0u) << errors.lines()[i];
    }
}

}  // namespace
}  // namespace Engine
