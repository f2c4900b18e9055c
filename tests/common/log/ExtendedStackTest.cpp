/*
 * Runs the bounded stack with small int instances: each test pushes known values, applies an
 * operation and compares what is left. Items copies the stack from begin to end, and iteration
 * starts at the newest item, so expected vectors read in reverse push order.
 */
#include "common/log/ExtendedStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace Brimlow::Utils {
namespace {

std::vector<int> Items(const ExtendedStack<int>& stack) {
    return std::vector<int>(stack.begin(), stack.end());
}

TEST(ExtendedStackTest, PushKeepsTheNewestItemsUpToTheBoundNewestFirst) {
    ExtendedStack<int> stack(3);
    for (int i = 1; i <= 5; ++i) stack.Push(i);
    EXPECT_EQ(Items(stack), (std::vector<int>{5, 4, 3}));
}

TEST(ExtendedStackTest, RemoweAllRemovesMatchingItemsAndEverythingWithoutAPredicate) {
    ExtendedStack<int> stack(10);
    for (int i : {1, 2, 2, 3, 4}) stack.Push(i);
    stack.RemoweAll([](int v) { return v % 2 == 0; });
    EXPECT_EQ(Items(stack), (std::vector<int>{3, 1}));
    stack.RemoweAll();
    EXPECT_EQ(stack.Count(), 0);
}

TEST(ExtendedStackTest, APredicateMayChangeTheStackWhileItRuns) {
    ExtendedStack<int> stack(4);
    for (int i : {1, 2, 3}) stack.Push(i);
    // The walk is over a snapshot, newest first: what the predicate pushes is not visited.
    stack.RemoweAll([&](int v) {
        // 3 is visited first and puts 13 on top; the walk goes on with 2 and 1, and just 2 is
        // removed.
        if (v == 3) stack.Push(13);
        return v == 2;
    });
    EXPECT_EQ(Items(stack), (std::vector<int>{13, 3, 1}));

    stack.RemoweAll([&](int) {
        stack.Clear();
        return true;
    });
    EXPECT_EQ(stack.Count(), 0);
}

}  // namespace
}  // namespace Brimlow::Utils
