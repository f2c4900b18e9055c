/*
 * Checks how a Subject hands values, errors and completion to its subscribers, and how an
 * Observable built from a function behaves on subscribing. Much of it concerns re-entrancy: a
 * handler may unsubscribe itself or others, add a subscriber, or destroy the subject while OnNext
 * is still running. Delivery is synchronous, so each test can compare its results right after the
 * call. LogCapture collects what a subscriber leaves unhandled, such as an error without an error
 * handler or an exception thrown by a handler.
 */
#include "engine/rx/Subject.h"

#include <memory>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace Engine::Rx {
namespace {

using Testing::LogCapture;

TEST(SubjectTest, NotifiesSubscribersInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<std::string> seen;
    subject.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(SubjectTest, UnsubscribingDuringANotificationIsSafe) {
    Subject<int> subject;
    std::vector<std::string> seen;
    Disposable self, other;
    self = subject.Subscribe([&](int v) {
        seen.push_back("self" + std::to_string(v));
        self.Dispose();
        // other is still waiting for its turn in this pass, so disposing it here must silence it
        // at once: it never hears the 1, while the subscriber after it does.
        other.Dispose();
    });
    other = subject.Subscribe([&](int v) { seen.push_back("other" + std::to_string(v)); });
    subject.Subscribe([&](int v) { seen.push_back("last" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"self1", "last1", "last2"}));
    EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(SubjectTest, ASubscriberAddedDuringANotificationStartsWithTheNextValue) {
    Subject<int> subject;
    std::vector<int> late;
    bool added = false;
    subject.Subscribe([&](int) {
        // Keeps the second value from adding another subscriber. The one added during the 1 misses
        // that value and hears the 2.
        if (added) return;
        added = true;
        subject.Subscribe([&](int v) { late.push_back(v); });
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST(SubjectTest, DisposingASubscriptionTwiceOrAfterTheSubjectDiedIsSafe) {
    auto subject = std::make_unique<Subject<int>>();
    Disposable d = subject->Subscribe([](int) {});
    subject.reset();
    // The handle outlives its subject, so Dispose must cope with a subject that is gone. There is
    // nothing to compare; the test passes by not crashing.
    d.Dispose();
    d.Dispose();
}

TEST(SubjectTest, AHandlerMayDestroyTheSubject) {
    auto subject = std::make_unique<Subject<int>>();
    int calls = 0;
    subject->Subscribe([&](int) {
        ++calls;
        // The lambda captures the unique_ptr itself, so this destroys the subject while its OnNext
        // is on the call stack. The running pass therefore can't depend on the subject's own
        // members to reach the second subscriber.
        subject.reset();
    });
    subject->Subscribe([&](int) { ++calls; });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(calls, 2);  // subscribers of the running notification still hear it
}

TEST(SubjectTest, CompletionEndsTheStreamAndLateSubscribersAreToldAtOnce) {
    Subject<int> subject;
    int values = 0, completions = 0;
    subject.Subscribe([&](int) { ++values; }, {}, [&] { ++completions; });
    subject.OnCompleted();
    subject.OnNext(1);
    subject.OnCompleted();
    // Subscribing after the end calls the completion handler at once. With the first subscriber's
    // single completion that makes 2; the repeated OnCompleted adds nothing.
    subject.Subscribe([&](int) { ++values; }, {}, [&] { ++completions; });
    EXPECT_EQ(values, 0);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, ErrorsReachTheErrorHandlerOrTheLog) {
    LogCapture log;
    Subject<int> subject;
    std::string message;
    subject.Subscribe([](int) {},
                      [&](const std::exception_ptr& e) {
                          try {
                              // An exception_ptr gives no direct access to its exception, so it is
                              // rethrown here to read the message.
                              std::rethrow_exception(e);
                          } catch (const std::exception& ex) {
                              message = ex.what();
                          }
                      });
    // Has no error handler, so its copy of the error goes to the log. The count of 1 shows that
    // the handled one above is not logged too.
    subject.Subscribe([](int) {});
    subject.OnError(MakeError("boom"));
    EXPECT_EQ(message, "boom");
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST(SubjectTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    Subject<int> subject;
    int reached = 0;
    subject.Subscribe([](int) { throw std::runtime_error("handler failed"); });
    subject.Subscribe([&](int) { ++reached; });
    // The exception must not escape from OnNext, or the second subscriber would not be reached.
    subject.OnNext(1);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(log.Contains("handler failed"));
    EXPECT_EQ(log.Count(LogType::Exception), 1);
}

TEST(SubjectTest, AsObservableSubscribesToTheSameSubject) {
    Subject<int> subject;
    Observable<int> view = subject.AsObservable();
    std::vector<int> seen;
    Disposable d = view.Subscribe([&](int v) { seen.push_back(v); });
    subject.OnNext(3);
    // Disposing through the view has to remove the observer from the subject behind it, so the 4
    // goes unheard.
    d.Dispose();
    subject.OnNext(4);
    EXPECT_EQ(seen, (std::vector<int>{3}));
    EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(SubjectTest, UnitStreamsTakeCallbacksWithoutArguments) {
    Subject<Unit> subject;
    int calls = 0;
    subject.Subscribe([&] { ++calls; });
    subject.OnNext(Unit{});
    EXPECT_EQ(calls, 1);
}

TEST(ObservableTest, CreateRunsOncePerSubscriptionAndStopsAfterCompletion) {
    int subscriptions = 0, released = 0;
    Observable<int> source = Observable<int>::Create([&](const ObserverPtr<int>& o) {
        ++subscriptions;
        o->OnNext(1);
        // Completes before the Disposable below exists, so the returned handle reaches a
        // subscription that is already over and still has to be disposed.
        o->OnCompleted();
        o->OnNext(2);  // ignored: the stream has ended
        return Disposable::Create([&] { ++released; });
    });
    std::vector<int> seen;
    source.Subscribe([&](int v) { seen.push_back(v); });
    source.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(subscriptions, 2);
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(released, 2);  // released as soon as the subscription was known
}

TEST(ObservableTest, ADefaultObservableNeverEmits) {
    Observable<int> never;
    int calls = 0;
    // Both handlers bump the same counter, so a stray completion would show up as well as a value.
    // The returned handle must still accept Dispose.
    never.Subscribe([&](int) { ++calls; }, {}, [&] { ++calls; }).Dispose();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Engine::Rx
