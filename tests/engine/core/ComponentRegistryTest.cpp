#include "engine/core/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/PointerSlots.h"

namespace Engine {
namespace {

struct Member {
    char name = '?';
};

std::string Walk(ComponentRegistry<Member>& registry) {
    std::string seen;
    registry.ForEach([&](Member& m) { seen += m.name; });
    return seen;
}

class ComponentRegistryTest : public ::testing::Test {
protected:
    ComponentRegistryTest() {
        for (std::size_t i = 0; i < members.size(); ++i) members[i].name = static_cast<char>('a' + i);
    }
    void AddAll() {
        for (Member& m : members) registry.Add(&m);
    }
    std::array<Member, 6> members;
    ComponentRegistry<Member> registry;
};

TEST_F(ComponentRegistryTest, MembersLeavingFromAnywhereKeepTheOthersInJoiningOrder) {
    AddAll();
    registry.Remove(&members[4]);
    registry.Remove(&members[0]);
    registry.Remove(&members[2]);
    EXPECT_EQ(registry.size(), 3u);
    EXPECT_FALSE(registry.Contains(&members[2]));
    EXPECT_TRUE(registry.Contains(&members[3]));
    EXPECT_EQ(Walk(registry), "bdf");
    registry.Add(&members[0]);  // rejoins at the end
    registry.Remove(&members[5]);
    EXPECT_EQ(Walk(registry), "bda");
}

TEST_F(ComponentRegistryTest, JoiningTwiceCountsOnceAndLeavingTwiceIsHarmless) {
    registry.Add(&members[0]);
    registry.Add(&members[0]);
    registry.Remove(&members[1]);  // never joined
    registry.Remove(&members[0]);
    registry.Remove(&members[0]);
    EXPECT_TRUE(registry.empty());
    EXPECT_EQ(Walk(registry), "");
}

TEST_F(ComponentRegistryTest, DuringAWalkLeaversAreSkippedAndJoinersWaitForTheNextWalk) {
    registry.Add(&members[0]);
    registry.Add(&members[1]);
    registry.Add(&members[2]);
    std::string seen;
    registry.ForEach([&](Member& m) {
        seen += m.name;
        if (m.name == 'a') {
            registry.Remove(&members[0]);  // itself
            registry.Remove(&members[1]);
            registry.Add(&members[3]);
            registry.Add(&members[1]);  // back, behind the newcomer
        }
    });
    EXPECT_EQ(seen, "ac");
    EXPECT_EQ(Walk(registry), "cdb");
}

// A pool cycling members in and out many times between walks (a scene torn down and rebuilt)
// leaves neither stale places nor lost members.
TEST_F(ComponentRegistryTest, ManyLeavesAndJoinsWithoutAWalkKeepEveryPlaceRight) {
    for (int round = 0; round < 50; ++round) {
        AddAll();
        for (std::size_t i = 0; i < members.size(); i += 2) registry.Remove(&members[i]);
    }
    EXPECT_EQ(registry.size(), 3u);
    EXPECT_EQ(Walk(registry), "bdf");
    for (std::size_t i = 1; i < members.size(); i += 2) registry.Remove(&members[i]);
    EXPECT_TRUE(registry.empty());
}

// A system re-sorting its members (bodies by depth) hands over a rearranged list; later leaves
// must find each member at its new place, and a list that is not a rearrangement changes nothing.
TEST_F(ComponentRegistryTest, ReorderTakesARearrangementAndRefusesAnythingElse) {
    AddAll();
    registry.Remove(&members[1]);  // a hole the new order closes
    std::vector<Member*> order = {&members[5], &members[3], &members[0], &members[4], &members[2]};
    ASSERT_TRUE(registry.Reorder(order));
    EXPECT_EQ(Walk(registry), "fdaec");
    registry.Remove(&members[3]);
    registry.Remove(&members[2]);
    EXPECT_EQ(Walk(registry), "fae");

    const std::vector<std::vector<Member*>> refused = {
        {&members[0], &members[5]},               // one short
        {&members[0], &members[5], &members[1]},  // a stranger
        {&members[0], &members[5], &members[5]},  // one twice
        {&members[0], &members[5], nullptr},
    };
    for (std::vector<Member*> bad : refused) {
        EXPECT_FALSE(registry.Reorder(bad));
        EXPECT_EQ(Walk(registry), "fae");
    }
    registry.Remove(&members[0]);
    EXPECT_EQ(Walk(registry), "fe");

    std::vector<Member*> during = {&members[4], &members[5]};
    registry.ForEach([&](Member&) { EXPECT_FALSE(registry.Reorder(during)); });
    EXPECT_EQ(Walk(registry), "fe");
}

// Thousands of addresses side by side collide in the table; erasing some must leave every other
// one findable at its slot.
TEST(PointerSlotsTest, ErasingAmongCollidingKeysLeavesTheOthersFindable) {
    std::vector<int> objects(5000);
    PointerSlots slots;
    for (std::size_t i = 0; i < objects.size(); ++i) slots.Set(&objects[i], i);
    for (std::size_t i = 0; i < objects.size(); i += 3) slots.Erase(&objects[i]);
    slots.Set(&objects[1], 77);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::size_t expected = i % 3 == 0 ? PointerSlots::kNone : (i == 1 ? 77 : i);
        ASSERT_EQ(slots.Find(&objects[i]), expected) << "object " << i;
    }
    int outside = 0;
    EXPECT_EQ(slots.Find(&outside), PointerSlots::kNone);
}

}  // namespace
}  // namespace Engine
