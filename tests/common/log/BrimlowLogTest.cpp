/*
 * Tests a logger that listens to the engine's log stream and keeps recent messages in a bounded
 * stack, newest first. A message takes two paths: it reaches the console in any case, and it
 * enters the stack only while handling is on and the filter lets its type through. The fixture
 * initializes the logger before each test; Stored() then reads the stack, and a LogCapture records
 * what the console gets. Settings are changed through static calls, so they work without the
 * logger pointer.
 */
#include "common/log/BrimlowLog.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "support/EngineTest.h"

namespace Brimlow::Utils {
namespace {

using Engine::Debug;
using Engine::GameObject;
using Engine::LogType;
using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

class BrimlowLogTest : public EngineTest {
protected:
    void SetUp() override {
        // Must come first: it sets up the runtime in which Initialize() creates its host object.
        EngineTest::SetUp();
        logger = BrimlowLog::Initialize();
    }
    // Copies the texts in stack order, so index 0 is the newest and the result stays usable after
    // the stack changes.
    static std::vector<std::string> Stored() {
        std::vector<std::string> texts;
        for (const Message& m : BrimlowLog::CurrentMessages()) texts.push_back(m.Condition);
        return texts;
    }
    // Writes one message of each severity: "Error", "Assert", "Warning", "Log", "Exception".
    static void WriteOneOfEach() {
        for (LogType type : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}) {
            // The type's name doubles as the text, so a stored list shows directly which types got
            // through.
            Debug::Write(type, Engine::LogTypeName(type), "");
        }
    }
    // Not owned here: the component lives and dies with its GameObject.
    BrimlowLog* logger = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(BrimlowLogTest, InitializeMakesOnePersistentLoggerWithTheStartDefaults) {
    GameObject* host = GameObject::Find("BrimlowLog [Created in runtime]");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetComponent<BrimlowLog>(), logger);
    EXPECT_TRUE(BrimlowLog::HandlingEnabled());
    EXPECT_EQ(BrimlowLog::LogFilter(), LogType::Error);
    EXPECT_FALSE(BrimlowLog::GUIEnabled());
    EXPECT_EQ(BrimlowLog::CurrentMessages().MaxSize(), 100);

    EXPECT_EQ(BrimlowLog::Initialize(), logger) << "a second call changes nothing";
    runtime->scene().UnloadScene();
    EXPECT_EQ(GameObject::Find("BrimlowLog [Created in runtime]"), host) << "survives scene loads";
}

TEST_F(BrimlowLogTest, TheFilterKeepsTypesUpToItsSeverityAndExceptionsAlways) {
    struct Case {
        LogType filter;
        Strings kept;  // newest first
    };
    // The filter names the mildest type still kept, in the order Error, Assert, Warning, Log. With
    // Warning, Log is dropped and four of the five remain. Exception is written last but passes
    // under each filter, so it heads every list.
    const Case cases[] = {
        {LogType::Error, {"Exception", "Error"}},
        {LogType::Assert, {"Exception", "Assert", "Error"}},
        {LogType::Warning, {"Exception", "Warning", "Assert", "Error"}},
        {LogType::Log, {"Exception", "Log", "Warning", "Assert", "Error"}},
    };
    for (const Case& c : cases) {
        // The stack carries over from one round to the next, so it is emptied before the filter
        // changes.
        BrimlowLog::Clear();
        BrimlowLog::SetLogFilter(c.filter);
        LogCapture console;
        WriteOneOfEach();
        EXPECT_EQ(Stored(), c.kept) << Engine::LogTypeName(c.filter);
        EXPECT_EQ(console.messages.size(), 5u) << "everything still reaches the console";
    }
}

TEST_F(BrimlowLogTest, AMessageTheFilterDropsTakesNoStackTrace) {
    BrimlowLog::SetLogFilter(LogType::Error);
    // Echoing is off while allocations are counted, so that output to stderr can't add to the
    // number.
    Debug::SetEchoToStderr(false);
    // Built before the first reading of the counter, as the string may allocate memory of its own.
    const std::string message = "an assertion below the filter";
    const std::uint64_t before = Engine::AllocationCounter::Count();
    Debug::LogAssertion(message);  // would take (and demangle) a trace for a listener that hears it
    // Read before the checks below, because Stored() and the assertions may allocate too.
    const std::uint64_t made = Engine::AllocationCounter::Count() - before;
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(made, 0u);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(BrimlowLogTest, TheStackHoldsTheNewestHundredNewestFirst) {
    Debug::SetEchoToStderr(false);
    // One message more than the stack holds: e101 pushes out e1, which leaves e2 as the oldest.
    for (int i = 1; i <= 101; ++i) BrimlowLog::LogError("e" + std::to_string(i));
    Debug::SetEchoToStderr(true);
    Strings stored = Stored();
    // Stops the test on a wrong size, since front() and back() on an empty vector are undefined.
    ASSERT_EQ(stored.size(), 100u);
    EXPECT_EQ(stored.front(), "e101");
    EXPECT_EQ(stored.back(), "e2");
}

TEST_F(BrimlowLogTest, EnablingHandlingTwiceStoresEachMessageOnce) {
    // Handling is already on after Initialize(), so both calls are repeats. If each of them added
    // a listener, the message would be stored three times.
    BrimlowLog::SetHandlingEnabled(true);
    BrimlowLog::SetHandlingEnabled(true);
    BrimlowLog::LogError("once");
    EXPECT_EQ(Stored(), Strings{"once"});
}

TEST_F(BrimlowLogTest, DisabledHandlingStoresNothingButStillLogsToTheConsole) {
    BrimlowLog::SetHandlingEnabled(false);
    LogCapture console;
    BrimlowLog::LogError("not kept");
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(console.Contains("not kept"));
}

TEST_F(BrimlowLogTest, DestroyingTheLoggerObjectStopsTheCapture) {
    // The logger pointer dangles from here on, so the rest of the test uses static calls only.
    Engine::Object::DestroyImmediate(logger->gameObject());
    EXPECT_FALSE(BrimlowLog::HandlingEnabled());
    BrimlowLog::LogError("after");
    EXPECT_TRUE(Stored().empty());
}

TEST_F(BrimlowLogTest, AStoredErrorWithoutStackTraceRendersWithATrailingBlank) {
    Debug::Write(LogType::Error, "Broken", "");
    ASSERT_EQ(BrimlowLog::CurrentMessages().Count(), 1);
    // The " : " separator is written even when the stack trace is empty, hence the blank at the
    // end.
    EXPECT_EQ(BrimlowLog::CurrentMessages().begin()->ToString(), "[Error] Broken : ");
}

TEST_F(BrimlowLogTest, AnExceptionReportIsStoredUnderTheStrictestFilter) {
    BrimlowLog::LogException(std::runtime_error("boom"));
    // The filter is still at its default, Error, and the stored text is just what() of the
    // exception.
    ASSERT_EQ(Stored(), Strings{"boom"});
    EXPECT_EQ(BrimlowLog::CurrentMessages().begin()->Type, LogType::Exception);
}

TEST_F(BrimlowLogTest, LoggingCallsForwardTextAndSeverityUnchanged) {
    LogCapture console;
    // The typed null selects the object form of Log, which prints "Null".
    const Engine::Object* nothing = nullptr;
    BrimlowLog::Log("plain");
    BrimlowLog::Log(42);
    BrimlowLog::Log(nothing);
    BrimlowLog::LogWarning("careful");
    BrimlowLog::LogError("wrong");
    BrimlowLog::LogFormat("{0} of {1}", 3, 10);
    BrimlowLog::LogWarningFormat("{0:F2} s", 0.5f);
    BrimlowLog::LogErrorFormat("Couldn't get resource {0}", std::string("Gui/Modal"));
    struct Expected {
        const char* text;
        LogType type;
    };
    // The rows follow the order of the eight calls above, so a new call needs a row at the same
    // position.
    const Expected expected[] = {
        {"plain", LogType::Log},      {"42", LogType::Log},
        {"Null", LogType::Log},       {"careful", LogType::Warning},
        {"wrong", LogType::Error},    {"3 of 10", LogType::Log},
        {"0.50 s", LogType::Warning}, {"Couldn't get resource Gui/Modal", LogType::Error},
    };
    // Stops here on a mismatch, as the loop would otherwise index past the captured messages.
    ASSERT_EQ(console.messages.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(console.messages[i].text, expected[i].text);
        EXPECT_EQ(console.messages[i].type, expected[i].type) << expected[i].text;
    }
}

TEST_F(BrimlowLogTest, AFormatThatDoesNotMatchItsArgumentsIsLoggedAsItsRawText) {
    LogCapture console;
    // One argument makes 0 the only valid index, so {1} can't be filled. The raw text is logged
    // instead and keeps its severity, so a bad format never loses the message.
    BrimlowLog::LogErrorFormat("Invalid transition type {1}", 7);
    BrimlowLog::LogFormat("{0:F2", 1.0);
    ASSERT_EQ(console.messages.size(), 2u);
    EXPECT_EQ(console.messages[0].text, "Invalid transition type {1}");
    EXPECT_EQ(console.messages[0].type, LogType::Error);
    EXPECT_EQ(console.messages[1].text, "{0:F2");
}

TEST_F(BrimlowLogTest, TheContextObjectTravelsInTheStackTraceAndTheTextStaysUnchanged) {
    GameObject* crate = GameObject::Create("Crate");
    BrimlowLog::LogError("cracked", crate);
    ASSERT_EQ(BrimlowLog::CurrentMessages().Count(), 1);
    const Message& stored = *BrimlowLog::CurrentMessages().begin();
    EXPECT_EQ(stored.Condition, "cracked");
    // With position 0, rfind can match only at the very start. This checks a prefix and leaves the
    // rest of the trace open.
    EXPECT_EQ(stored.StackTrace.rfind("Context: 'Crate' (id " + std::to_string(crate->GetInstanceID()) + ")\n", 0), 0u)
        << stored.StackTrace;
}

TEST_F(BrimlowLogTest, RemoweAllPrunesMatchingMessagesAndWithoutPredicateEmptiesTheStack) {
    for (const char* text : {"keep", "drop", "keep too"}) BrimlowLog::LogError(text);
    // True means remove. The remaining messages keep their order, newest first.
    logger->RemoweAll([](const Message& m) { return m.Condition == "drop"; });
    EXPECT_EQ(Stored(), (Strings{"keep too", "keep"}));
    logger->RemoweAll();
    EXPECT_TRUE(Stored().empty());
}

}  // namespace
}  // namespace Brimlow::Utils
