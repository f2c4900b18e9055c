/*
 * Drives the static Debug log and checks what registered listeners receive: the text, the trace
 * and the severity. Listeners are shared by the whole process and these capture locals by
 * reference, so each test removes its own before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

struct Received {
    std::string text;
    LogType type;
};

// The listener filter compares by this order, so renumbering a type would change what filtered
// listeners hear.
TEST(Debug, SeveritiesKeepTheirNumericOrder) {
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Assert), 1);
    EXPECT_EQ(static_cast<int>(LogType::Warning), 2);
    EXPECT_EQ(static_cast<int>(LogType::Log), 3);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
}

TEST(Debug, EveryListenerReceivesTextTraceAndSeverity) {
    std::vector<Received> first, second;
    std::string errorTrace;
    auto a = Debug::AddLogListener([&](const std::string& text, const std::string& trace, LogType type) {
        first.push_back({text, type});
        if (type == LogType::Error) errorTrace = trace;
    });
    auto b = Debug::AddLogListener([&](const std::string& text, const std::string&, LogType type) {
        second.push_back({text, type});
    });
    Debug::Log("plain");
    Debug::LogError("broken");
    // Removed between messages: the first listener ends with two of them, the second goes on to a
    // third.
    Debug::RemoveLogListener(a);
    Debug::LogWarning("late");
    Debug::RemoveLogListener(b);

    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, "plain");
    EXPECT_EQ(first[1].type, LogType::Error);
    EXPECT_FALSE(errorTrace.empty());
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2].text, "late");
}

TEST(Debug, ListenerMayRemoveItselfWhileCalled) {
    int calls = 0;
    std::uint32_t id = 0;
    // The id is captured by reference because it is only known once AddLogListener has returned; a
    // copy would still hold 0.
    id = Debug::AddLogListener([&](const std::string&, const std::string&, LogType) {
        ++calls;
        Debug::RemoveLogListener(id);
    });
    Debug::Log("one");
    Debug::Log("two");
    EXPECT_EQ(calls, 1);
}

TEST(Debug, AListenerHearsTypesUpToItsFilterAndExceptionsAlways) {
    // The echo setting is static too, so it is switched back on below for the tests that follow.
    Debug::SetEchoToStderr(false);
    std::vector<LogType> heard;
    std::vector<bool> traced;
    std::uint32_t id = Debug::AddLogListener(
        [&](const std::string&, const std::string& trace, LogType type) {
            heard.push_back(type);
            traced.push_back(!trace.empty());
        },
        LogType::Assert);
    // The filter is Assert, number 1: Error (0) and Assert (1) pass, Warning (2) and Log (3) are
    // dropped, and Exception is heard despite being 4.
    Debug::Log("chatter");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::LogAssertion("impossible");
    Debug::LogException("thrown");
    Debug::RemoveLogListener(id);
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(heard, (std::vector<LogType>{LogType::Error, LogType::Assert, LogType::Exception}));
#ifdef __GLIBC__
    // Checked only with glibc; elsewhere the test makes no claim about traces.
    EXPECT_EQ(traced, (std::vector<bool>{true, true, true})) << "kept messages of these types carry a trace";
#endif
}

}  // namespace
}  // namespace Engine
