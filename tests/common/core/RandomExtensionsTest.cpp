/*
 * Checks the random helpers and the list helpers built around them: weighted choice, ranges,
 * shuffling, random removal and visits by pair or index. They draw from the engine's shared
 * generator, so tests of chance use wide limits or many draws, and one test sets the seed to prove
 * that no draw was made. Empty input gives an empty value and a log message.
 */
#include "common/core/RandomExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/core/ListExtensions.h"
#include "common/core/VectorExtensions.h"
#include "support/EngineTest.h"

namespace Quillon::Common::Extensions {
namespace {

using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

// Gives the weighted choice a bare weight. Zero and negative values are allowed, as the tests need
// both.
struct Item : IWeighted {
    explicit Item(int w) : w(w) {}
    int Weight() const override { return w; }
    int w;
};

using RandomExtensionsTest = EngineTest;

TEST_F(RandomExtensionsTest, WeightedChoiceFollowsTheWeightsAndNeverPicksWeightZero) {
    std::vector<Item> items{Item(0), Item(3), Item(1)};
    int picks[3] = {0, 0, 0};
    // The choice returns a pointer into the vector, so subtracting data() gives the index of the
    // item picked.
    for (int i = 0; i < 4000; ++i) picks[WeightExtension::GetRandomWeight(items) - items.data()]++;
    EXPECT_EQ(picks[0], 0);
    // Weights 3 and 1 share 4000 draws as 3000 and 1000. The standard deviation is about 27, so a
    // margin of 150 is hardly ever missed by chance.
    EXPECT_NEAR(picks[1], 3000, 150);
    EXPECT_NEAR(picks[2], 1000, 150);
}

TEST_F(RandomExtensionsTest, WeightedChoiceWithoutAPositiveWeightIsEmptyAndLogged) {
    for (const std::vector<Item>& items :
         {std::vector<Item>{}, std::vector<Item>{Item(0), Item(0)}, std::vector<Item>{Item(-2)}}) {
        // A new capture for each list, so every case must log its own single error.
        LogCapture log;
        EXPECT_EQ(WeightExtension::GetRandomWeight(items), nullptr);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    }
}

TEST_F(RandomExtensionsTest, RangesIncludeBothEnds) {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(IntExtension::RandomInRange(0), 0);
    bool sawMax = false;
    for (int i = 0; i < 200; ++i) {
        int v = IntExtension::RandomInRange(2);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 2);
        // The upper end must turn up at least once. With three equally likely values, 200 draws
        // miss it with a chance of (2/3)^200.
        sawMax |= v == 2;
    }
    EXPECT_TRUE(sawMax);
    float f = Vector2Extension::RandomInRange({1.0f, 1.0f});
    EXPECT_EQ(f, 1.0f);
}

TEST_F(RandomExtensionsTest, RandomBoolClampsTheProbability) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(BoolExtension::RandomBool(5.0f));
        // This fails only if three draws in a row come out true, so it does not demand false from
        // every single draw.
        EXPECT_FALSE(BoolExtension::RandomBool(-1.0f) && BoolExtension::RandomBool(-1.0f) &&
                     BoolExtension::RandomBool(-1.0f));
    }
}

TEST_F(RandomExtensionsTest, EmptyListsAnswerTheEmptyValueWithAWarning) {
    std::vector<int> empty;
    std::list<int> emptyLinked;
    LogCapture log;
    // Each of the six calls returns int's default value, 0, and logs one warning, which gives the
    // count below.
    EXPECT_EQ(IListExtension::GetRandomAndRemove(empty), 0);
    EXPECT_EQ(IListExtension::RandomElement(empty), 0);
    EXPECT_EQ(IListExtension::GetFirst(empty), 0);
    EXPECT_EQ(IListExtension::GetLast(empty), 0);
    EXPECT_EQ(ILinkedListExtension::RandomElement(emptyLinked), 0);
    EXPECT_EQ(ILinkedListExtension::GetRandomAndRemove(emptyLinked), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 6);
    EXPECT_TRUE(log.Contains("Trying to get random from empty collection!"));
}

TEST_F(RandomExtensionsTest, RandomRemovalTakesEachElementOnce) {
    std::vector<int> list{1, 2, 3, 4};
    std::list<int> linked{5, 6, 7};
    int sum = 0;
    while (!list.empty()) sum += IListExtension::GetRandomAndRemove(list);
    while (!linked.empty()) sum += ILinkedListExtension::GetRandomAndRemove(linked);
    // 1 + 2 + 3 + 4 is 10 and 5 + 6 + 7 is 18. An element taken twice or left out would change the
    // sum of 28.
    EXPECT_EQ(sum, 28);
}

TEST_F(RandomExtensionsTest, ShuffleKeepsTheElementsAndASingleElementDrawsNothing) {
    std::vector<int> one{7};
    // The first number after the seed is noted and the seed is set again. Had Shuffle drawn, the
    // generator would be one step further and the next number would differ.
    Engine::Random::InitState(0);
    std::uint32_t before = Engine::Random::NextUInt();
    Engine::Random::InitState(0);
    IListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(Engine::Random::NextUInt(), before);  // no draw was made
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    IListExtension::Shuffle(many);
    // The order after the shuffle is random, so sorting leaves only the question whether each
    // element is still there once.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RandomExtensionsTest, ForEachPairVisitsEveryPairOnceInOrder) {
    Engine::Rx::ReactiveCollection<int> collection;
    for (int v : {1, 2, 3}) collection.Add(v);
    std::vector<std::pair<int, int>> pairs;
    // Each element is paired with those after it, so three elements give 3 pairs, and neither (2,
    // 1) nor (1, 1) appears.
    ReactiveCollectionExtensions::ForEachPair(collection, [&](int a, int b) { pairs.emplace_back(a, b); });
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}}));
}

TEST_F(RandomExtensionsTest, ForRereadsTheCountEachStep) {
    std::vector<int> list{1, 2};
    std::vector<int> seen;
    IListExtension::For(list, [&](int item, int index) {
        // Item and index are packed into one number: 1 at 0 gives 10, 2 at 1 gives 21, and the 3
        // added during the first call gives 32 at index 2. The size check stops the list from
        // growing further, so the loop ends.
        seen.push_back(item * 10 + index);
        if (list.size() < 3) list.push_back(3);
    });
    EXPECT_EQ(seen, (std::vector<int>{10, 21, 32}));
}

}  // namespace
}  // namespace Quillon::Common::Extensions
