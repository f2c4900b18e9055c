/*
 * Checks that listener and value lists can be changed from inside their own walk, by callbacks
 * that remove entries, add new ones or copy the whole list. Callbacks find entries by the id that
 * Add returned, captured by reference where it is not known until after the lambda exists.
 */
#include "engine/core/ListenerList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SafeList.h"

namespace Engine {
namespace {

TEST(ListenerListTest, ListenersMayRemoveThemselvesAndAddOthersWhileCalled) {
    ListenerList<int> list;
    std::string calls;
    ListenerList<int>::Id first = 0;
    first = list.Add([&](int v) {
        calls += "a" + std::to_string(v);
        list.Remove(first);
        list.Add([&](int w) { calls += "c" + std::to_string(w); });
    });
    list.Add([&](int v) { calls += "b" + std::to_string(v); });
    list.Dispatch(1);
    EXPECT_EQ(calls, "a1b1") << "the added listener waits for the next dispatch";
    list.Dispatch(2);
    EXPECT_EQ(calls, "a1b1b2c2");
}

TEST(ListenerListTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
    ListenerList<> list;
    int second = 0;
    ListenerList<>::Id id = 0;
    // Reads id at dispatch time, when it already names the second listener.
    list.Add([&] { list.Remove(id); });
    id = list.Add([&] { ++second; });
    list.Dispatch();
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(list.empty());
    list.Clear();
    EXPECT_TRUE(list.empty());
}

TEST(SafeListTest, ACopyMadeDuringAWalkHoldsTheLiveEntriesAndIsNotBeingWalked) {
    using Values = SafeList<std::shared_ptr<int>>;
    Values list;
    const Values::Id first = list.Add(std::make_shared<int>(1));
    const auto second = std::make_shared<int>(2);
    const Values::Id secondId = list.Add(second);
    Values copy;
    list.ForEach([&](Values::Id id, std::shared_ptr<int>&) {
        // The copy is taken while the walk stands on the entry just removed, so it must hold the
        // value 2 alone.
        if (id != first) return;
        list.Remove(first);
        copy = list;
    });
    std::vector<int> seen;
    copy.ForEach([&](Values::Id, std::shared_ptr<int>& v) { seen.push_back(*v); });
    EXPECT_EQ(seen, (std::vector<int>{2}));
    // If the copy had taken over the state of being walked, its Remove could put off the release
    // and this count would not drop.
    const long before = second.use_count();
    EXPECT_TRUE(copy.Remove(secondId)) << "the copy keeps the ids";
    EXPECT_EQ(second.use_count(), before - 1) << "outside a walk a removed value is released at once";
}

}  // namespace
}  // namespace Engine
