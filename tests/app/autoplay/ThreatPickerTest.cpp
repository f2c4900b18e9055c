// What the autopilot shoots at: the zombie nearest to a survivor, or first a barrel whose blast
// catches zombies and spares every survivor (the one catching most); a target whose line of fire
// from the muzzle passes a survivor (or that stands behind the survivor it is at) only when no
// other is clear. A careless player minds none of it.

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
    bool careless = false;  // a player who minds no survivor
};

class PickThreatTest : public ::testing::TestWithParam<Case> {};

TEST_P(PickThreatTest, PicksTheThreatAPlayerWould) {
    const Case& c = GetParam();
    const std::optional<Pick> pick = PickThreat(c.threats, !c.careless);
    ASSERT_EQ(pick.has_value(), c.expectPick);
    if (!pick) return;
    EXPECT_EQ(pick->What, c.kind);
    EXPECT_EQ(pick->Index, c.index);
    const Vector3 wanted =
        c.kind == Pick::Kind::Zombie ? c.threats.Zombies[c.index] : c.threats.Barrels[c.index].Position;
    EXPECT_EQ(pick->Point, wanted);
}

const Vector3 kSurvivor{0, 20, -3};

// The rounds fly from kMuzzle; kInTheWay stands on the line from it to kBehind, 3/5 of the way.
const Vector3 kMuzzle{0, 30, -20};
const Vector3 kBehind{0, 20, 8};
const Vector3 kInTheWay = kMuzzle + (kBehind - kMuzzle) * 0.6f;
const Vector3 kAside{6, 20, 8};
// Just past the survivor on that line: the zombie at it.
const Vector3 kBeside = kInTheWay + glm::normalize(kBehind - kMuzzle) * 1.2f;

INSTANTIATE_TEST_SUITE_P(
    Cases, PickThreatTest,
    ::testing::Values(Case{"NoZombiesNothing", {{}, {kSurvivor}, {{{3, 20, 3}, 5}}}, false, Pick::Kind::Zombie, 0},
                      Case{"TheZombieNearestToASurvivor",
                           {{{6, 20, 6}, {0, 20, 1}, {-6, 20, 6}}, {kSurvivor}, {}},
                           true,
                           Pick::Kind::Zombie,
                           1},
                      Case{"ABarrelAmongZombies",
                           {{{6, 20, 6}, {4, 20, 7}}, {kSurvivor}, {{{5, 20, 6}, 5}}},
                           true,
                           Pick::Kind::Barrel,
                           0},
                      Case{"NotABarrelThatReachesASurvivor",
                           {{{1, 20, 0}, {6, 20, 6}}, {kSurvivor}, {{{0, 20, 1}, 5}}},
                           true,
                           Pick::Kind::Zombie,
                           0},
                      Case{"NotABarrelWithNoZombieInReach",
                           {{{6, 20, 6}}, {kSurvivor}, {{{-6, 20, 6}, 5}}},
                           true,
                           Pick::Kind::Zombie,
                           0},
                      Case{"TheBarrelCatchingTheMostZombies",
                           {{{6, 20, 6}, {-6, 20, 6}, {-5, 20, 7}}, {kSurvivor}, {{{6, 20, 7}, 3}, {{-5, 20, 6}, 3}}},
                           true,
                           Pick::Kind::Barrel,
                           1},
                      Case{"NotAZombieBehindASurvivorWhileAnotherIsClear",
                           {{kBehind, kAside}, {kInTheWay}, {}, kMuzzle},
                           true,
                           Pick::Kind::Zombie,
                           1},
                      Case{"AZombieBehindASurvivorWhenNoneIsClear",
                           {{kBehind}, {kInTheWay}, {}, kMuzzle},
                           true,
                           Pick::Kind::Zombie,
                           0},
                      Case{"NotABarrelBehindASurvivorWhileAZombieIsClear",
                           {{{6, 20, 10}, kAside}, {kInTheWay}, {{kBehind, 3}}, kMuzzle},
                           true,
                           Pick::Kind::Zombie,
                           1},
                      // Behind its survivor the zombie waits while another is clear: a round would strike
                      // the survivor first.
                      Case{"TheZombieBehindItsSurvivorWaitsWhileAnotherIsClear",
                           {{kBeside, kAside}, {kInTheWay}, {}, kMuzzle},
                           true,
                           Pick::Kind::Zombie,
                           1},
                      // In front of its survivor (the survivor beyond it) the zombie is shot.
                      Case{"TheZombieInFrontOfItsSurvivorIsShot",
                           {{kInTheWay, kAside}, {kBeside}, {}, kMuzzle},
                           true,
                           Pick::Kind::Zombie,
                           0},
                      Case{"ACarelessPlayerShootsThroughTheSurvivor",
                           {{kBehind, kAside}, {kInTheWay}, {}, kMuzzle},
                           true,
                           Pick::Kind::Zombie,
                           0,
                           true},
                      Case{"ACarelessPlayerSetsOffABarrelBesideASurvivor",
                           {{{1, 20, 0}, {6, 20, 6}}, {kSurvivor}, {{{0, 20, 1}, 5}}},
                           true,
                           Pick::Kind::Barrel,
                           0,
                           true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Rooftop::Autoplay
