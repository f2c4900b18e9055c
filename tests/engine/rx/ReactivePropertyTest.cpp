/*
 * Tests the stateful side of the reactive layer: properties that replay their value to new
 * subscribers, commands gated by a can-execute flag, and collections that publish their changes.
 * Handlers record what they hear in local lists, so both content and order are compared. The
 * re-entrant cases matter most, since a handler that publishes again starts a nested notification
 * that finishes before the outer one goes on.
 */
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace Engine::Rx {
namespace {

using Testing::LogCapture;

TEST(ReactivePropertyTest, ANewSubscriberReceivesTheCurrentValueAtOnce) {
    ReactiveProperty<int> p(5);
    std::vector<int> seen;
    p.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{5}));
    p.SetValue(6);
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
}

TEST(ReactivePropertyTest, SettingAnEqualValuePublishesNothing) {
    ReactiveProperty<Vector2> p(Vector2(1, 2));
    int calls = 0;
    p.Subscribe([&](const Vector2&) { ++calls; });
    p.SetValue(Vector2(1, 2));
    p.SetValue(Vector2(0, 0));
    p.SetValue(Vector2(0, 0));
    // One call comes from subscribing and one from the first change to (0, 0); setting (1, 2) and
    // repeating (0, 0) are both skipped as equal.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(p.value(), Vector2(0, 0));
}

TEST(ReactivePropertyTest, TheReadOnlyViewReadsAndObserves) {
    ReactiveProperty<bool> p(false);
    const IReadOnlyReactiveProperty<bool>& view = p;
    std::vector<bool> seen;
    // The replayed false passes through the filter first and is dropped, so only the later true is
    // recorded.
    Disposable d = view.Where([](bool v) { return v; }).Subscribe([&](bool v) { seen.push_back(v); });
    p.SetValue(true);
    EXPECT_TRUE(view.value());
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    d.Dispose();
    EXPECT_EQ(p.ObserverCount(), 0u);
}

TEST(ReactivePropertyTest, ACopyTakesTheValueButNotTheSubscribers) {
    ReactiveProperty<std::string> p("a");
    int calls = 0;
    p.Subscribe([&](const std::string&) { ++calls; });
    ReactiveProperty<std::string> copy(p);
    copy.SetValue("b");
    // This single call is the replay on subscribing to the original; the change to the copy does
    // not reach it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.value(), "a");
    EXPECT_EQ(copy.ObserverCount(), 0u);
}

TEST(ReactivePropertyTest, AHandlerThatSetsThePropertyAgainLeavesTheLatestValue) {
    ReactiveProperty<int> p(0);
    std::vector<int> seen;
    p.Subscribe([&](int v) {
        // Setting 2 here notifies both subscribers before the outer call reaches the second one.
        // The recorder therefore hears 0 on subscribing, then 2, then 1, while the property itself
        // holds 2. Handlers that need the latest state should read value() and not rely on the
        // argument.
        if (v == 1) p.SetValue(2);
    });
    p.Subscribe([&](int v) { seen.push_back(v); });
    p.SetValue(1);
    EXPECT_EQ(p.value(), 2);
    EXPECT_EQ(seen.back(), 1);  // the outer notification finishes with its own value
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 1}));
}

TEST(ReactiveCommandTest, ExecuteNotifiesSubscribersInSubscriptionOrder) {
    ReactiveCommand<int> command;
    std::vector<std::string> seen;
    command.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    command.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(command.Execute(7));
    EXPECT_EQ(seen, (std::vector<std::string>{"a7", "b7"}));
}

TEST(ReactiveCommandTest, ACommandThatCannotExecuteDoesNothing) {
    ReactiveCommand<> command;
    int calls = 0;
    std::vector<bool> flags;
    command.Subscribe([&] { ++calls; });
    // CanExecute behaves like a property: the initial true is replayed here, before the two
    // changes.
    command.CanExecute().Subscribe([&](bool can) { flags.push_back(can); });
    command.SetCanExecute(false);
    // A refused execution returns false and notifies nobody, so calls counts only the later one.
    EXPECT_FALSE(command.Execute());
    command.SetCanExecute(true);
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
}

TEST(ReactiveCommandTest, CanExecuteFollowsItsSourceStream) {
    Subject<bool> source;
    int calls = 0;
    {
        // The second argument is the state used until the source emits, so the first Execute is
        // refused.
        ReactiveCommand<> command(source.AsObservable(), false);
        command.Subscribe([&] { ++calls; });
        EXPECT_FALSE(command.Execute());
        source.OnNext(true);
        EXPECT_TRUE(command.CanExecute().value());
        EXPECT_TRUE(command.Execute());
    }
    EXPECT_EQ(source.ObserverCount(), 0u);  // the command let go of its source
    source.OnNext(false);
    EXPECT_EQ(calls, 1);
}

TEST(ReactiveCommandTest, AnExecutionInsideAHandlerReachesEverySubscriber) {
    ReactiveCommand<int> command;
    std::vector<int> seen;
    command.Subscribe([&](int v) {
        // The nested execution runs to its end first, so the second subscriber hears 2 before 1.
        if (v == 1) command.Execute(2);
    });
    command.Subscribe([&](int v) { seen.push_back(v); });
    command.Execute(1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST(ReactiveCollectionTest, AdditionsAndRemovalsArePublishedWithTheirIndex) {
    ReactiveCollection<std::string> items;
    std::vector<std::string> seen;
    items.ObserveAdd().Subscribe([&](const CollectionAddEvent<std::string>& e) {
        seen.push_back("+" + e.value + "@" + std::to_string(e.index));
    });
    items.ObserveRemove().Subscribe([&](const CollectionRemoveEvent<std::string>& e) {
        // The count is read inside the handler: "n=2" shows that the item has already left the
        // list when the event is published. The index is the position it had before removal.
        seen.push_back("-" + e.value + "@" + std::to_string(e.index) + " n=" + std::to_string(items.Count()));
    });
    items.Add("a");
    items.Add("b");
    items.Add("c");
    EXPECT_TRUE(items.Remove("b"));
    // A value that is not in the list gives false and no event.
    EXPECT_FALSE(items.Remove("zz"));
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(items[1], "c");
    EXPECT_EQ(seen, (std::vector<std::string>{"+a@0", "+b@1", "+c@2", "-b@1 n=2"}));
}

TEST(ReactiveCollectionTest, RemovingAnIndexOutsideTheListIsRefusedWithAnError) {
    LogCapture log;
    ReactiveCollection<int> items;
    items.Add(1);
    int removals = 0;
    items.ObserveRemove().Subscribe([&](const CollectionRemoveEvent<int>&) { ++removals; });
    // One index past the end and one negative; each is refused with its own error and publishes no
    // event.
    items.RemoveAt(3);
    items.RemoveAt(-1);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(removals, 0);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

}  // namespace
}  // namespace Engine::Rx
