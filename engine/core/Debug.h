#pragma once
// The engine's console log: every message of the program passes through here, is written to
// stderr (and to a log file when one is set) and is handed to the log-message listeners.
// Process-wide and main-thread only; listeners may add or remove listeners while being called.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace Engine {

// Severities in the console's numeric order; filters compare these values.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

using LogListener = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogAssertion(const std::string& message);
    static void LogException(const std::exception& exception);
    static void LogException(const std::string& what);
    // Writes one message with the given severity; stack traces are taken for errors, asserts and exceptions.
    static void Write(LogType type, const std::string& message);
    static void Write(LogType type, const std::string& message, const std::string& stackTrace);

    // Log-message event for messages at least as severe as `least` (exceptions always), in the
    // numeric order above; the default hears everything. Returns an id for RemoveLogListener.
    // Listeners run in the order added. A message no listener hears takes no stack trace.
    static std::uint32_t AddLogListener(LogListener listener, LogType least = LogType::Log);
    static void RemoveLogListener(std::uint32_t id);

    // Echo to stderr (on by default) and an optional log file (appended; empty path closes it).
    static void SetEchoToStderr(bool echo);
    static bool SetLogFile(const std::string& path);

    // The current call stack as text, one frame per line (empty where the platform cannot tell).
    static std::string StackTraceText(int skipFrames = 1);

private:
    // `givenTrace`: the caller's, or null to take one for errors, asserts and exceptions.
    static void WriteMessage(LogType type, const std::string& message, const std::string* givenTrace);
};

}  // namespace Engine
