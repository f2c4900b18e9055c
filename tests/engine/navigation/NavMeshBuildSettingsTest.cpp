/*
 * Checks that Validate returns an empty string for the default build settings and, for settings
 * with a bad value, a message that opens with the field's name. A table of spoilers is applied,
 * one at a time, to fresh defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMeshBuildSettings.h"

namespace Engine {
namespace {

TEST(NavMeshBuildSettingsTest, DefaultsAreValid) {
    EXPECT_EQ(NavMeshBuildSettings{}.Validate(), "");
}

TEST(NavMeshBuildSettingsTest, EachBadFieldIsNamed) {
    struct Case {
        void (*spoil)(NavMeshBuildSettings&);
        const char* field;
    };
    const Case cases[] = {
        {[](NavMeshBuildSettings& s) { s.agentRadius = -0.1f; }, "agentRadius"},
        {[](NavMeshBuildSettings& s) { s.agentHeight = 0.0f; }, "agentHeight"},
        {[](NavMeshBuildSettings& s) { s.agentMaxClimb = NAN; }, "agentMaxClimb"},
        {[](NavMeshBuildSettings& s) { s.agentMaxSlope = 90.0f; }, "agentMaxSlope"},
        {[](NavMeshBuildSettings& s) { s.cellSize = 0.0f; }, "cellSize"},
        {[](NavMeshBuildSettings& s) { s.cellHeight = INFINITY; }, "cellHeight"},
        {[](NavMeshBuildSettings& s) { s.tileSize = 8; }, "tileSize"},
        {[](NavMeshBuildSettings& s) { s.maxObstacles = 0; }, "maxObstacles"},
        {[](NavMeshBuildSettings& s) {
             s.tileSize = 200;
             s.agentRadius = 5.0f;
         },
         "tileSize"},
    };
    for (const Case& c : cases) {
        NavMeshBuildSettings s;
        c.spoil(s);
        const std::string problem = s.Validate();
        // rfind with position 0 matches only at the very start. An empty message yields npos, so a
        // bad value that Validate let through fails too.
        EXPECT_EQ(problem.rfind(c.field, 0), 0u) << problem;
    }
}

}  // namespace
}  // namespace Engine
