#include "engine/core/ListenerList.h"

#include <gtest/gtest.h>

#include <string>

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
    list.Add([&] { list.Remove(id); });
    id = list.Add([&] { ++second; });
    list.Dispatch();
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(list.empty());
    list.Clear();
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace Engine
