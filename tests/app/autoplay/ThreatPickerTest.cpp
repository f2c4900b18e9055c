// What the autopilot shoots at: first a barrel whose blast catches zombies and spares every
// survivor (the one catching most), then a fire zombie whose death blast spares them, then the
// zombie nearest to a survivor; never a fire zombie next to a survivor.

#include <gtest/gtest.h>

#include "app/autoplay/ThreatPicker.h"

namespace Rooftop::Autoplay {
namespace {

using Engine::Vector3;

struct Case {
    const char* name;
    Threats threats;
    bool expectPick;
    Pick::Kind kind;
    int index;
};

class PickThreatTest : public ::testing::TestWithParam<Case> {};

TEST_P(PickThreatTest, PicksTheThreatAPlayerWould) {
    const Case& c = GetParam();
    const std::optional<Pick> pick = PickThreat(c.threats);
    ASSERT_EQ(pick.has_value(), c.expectPick);
    if (!pick) return;
    EXPECT_EQ(pick->What, c.kind);
    EXPECT_EQ(pick->Index, c.index);
    const Vector3 wanted =
        c.kind == Pick::Kind::Zombie ? c.threats.Zombies[c.index].Position : c.threats.Barrels[c.index].Position;
    EXPECT_EQ(pick->Point, wanted);
}

const Vector3 kSurvivor{0, 20, -3};

// A zombie at (x, 20, z); `blast`: the reach of its death blast (a fire zombie's).
Threats::Zombie Z(float x, float z, float blast = 0.0f) { return {{x, 20, z}, blast}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, PickThreatTest,
    ::testing::Values(
        Case{"NoZombiesNothing", {{}, {kSurvivor}, {{{3, 20, 3}, 5}}}, false, Pick::Kind::Zombie, 0},
        Case{"TheZombieNearestToASurvivor", {{Z(6, 6), Z(0, 1), Z(-6, 6)}, {kSurvivor}, {}}, true,
             Pick::Kind::Zombie, 1},
        Case{"ABarrelAmongZombies", {{Z(6, 6), Z(4, 7)}, {kSurvivor}, {{{5, 20, 6}, 5}}}, true, Pick::Kind::Barrel, 0},
        Case{"NotABarrelThatReachesASurvivor", {{Z(1, 0), Z(6, 6)}, {kSurvivor}, {{{0, 20, 1}, 5}}}, true,
             Pick::Kind::Zombie, 0},
        Case{"NotABarrelWithNoZombieInReach", {{Z(6, 6)}, {kSurvivor}, {{{-6, 20, 6}, 5}}}, true, Pick::Kind::Zombie, 0},
        Case{"TheBarrelCatchingTheMostZombies",
             {{Z(6, 6), Z(-6, 6), Z(-5, 7)}, {kSurvivor}, {{{6, 20, 7}, 3}, {{-5, 20, 6}, 3}}}, true,
             Pick::Kind::Barrel, 1},
        Case{"AFireZombieWhileItsBlastSparesTheSurvivors", {{Z(0, 1), Z(6, 6, 4)}, {kSurvivor}, {}}, true,
             Pick::Kind::Zombie, 1},
        Case{"NeverAFireZombieNextToASurvivor", {{Z(1, -1, 4), Z(6, 6)}, {kSurvivor}, {}}, true,
             Pick::Kind::Zombie, 1},
        Case{"NothingWhenOnlyAFireZombieNextToASurvivorIsLeft", {{Z(1, -1, 4)}, {kSurvivor}, {}}, false,
             Pick::Kind::Zombie, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Rooftop::Autoplay
