/*
 * Sends each message to stderr, the log file and the registered listeners, in that order. The
 * public Log and Write calls all funnel into WriteMessage, which prints first and then decides
 * whether any listener wants the message before paying for a stack trace. The echo flag, the open
 * file, the listener list and the nesting depth live in one Console object shared by the whole
 * process.
 */
#include "engine/core/Debug.h"

#include <cxxabi.h>
#include <cstdio>
#include <vector>

#include "engine/core/SafeList.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define ROOFTOP_HAVE_BACKTRACE 1
#endif

namespace Engine {
namespace {

struct ListenerEntry {
    LogType least;  // the least severe type it hears; exceptions always
    LogListener fn;
    bool Hears(LogType type) const {
        // A lower number is more severe: with least = Warning (2), Error (0) and Assert (1) pass
        // and Log (3) does not. Exception is 4, so the comparison alone would drop it for every
        // other filter; hence the separate test.
        return type == LogType::Exception || static_cast<int>(type) <= static_cast<int>(least);
    }
};

struct Console {
    SafeList<ListenerEntry> listeners;
    bool echo = true;
    std::FILE* file = nullptr;
    int depth = 0;  // guards against a listener that logs from inside the log event
    ~Console() {
        if (file) std::fclose(file);
    }
};

Console& console() {
    // Built on first use, so that logging works even from another file's static initialisation;
    // its destructor closes the log file at exit.
    static Console c;
    return c;
}

#ifdef ROOFTOP_HAVE_BACKTRACE
// "binary(mangled+0x12) [0x...]" -> demangled name where possible.
std::string DemangleFrame(const char* symbol) {
    std::string text(symbol);
    auto open = text.find('(');
    auto plus = text.find('+', open == std::string::npos ? 0 : open);
    // "app(_Z3foov+0x12)" has open = 3 and plus = 11, giving the seven characters "_Z3foov", which
    // demangle to "foo()". A frame without a symbol, such as "app(+0x12)", has nothing between the
    // two and is returned as it came.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return text;
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !demangled) return text;
    std::string result(demangled);
    // __cxa_demangle allocates its result with malloc, so it is copied and then freed here.
    std::free(demangled);
    return result;
}
#endif

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumeration, cast from an integer.
    return "Log";
}

void Debug::Log(const std::string& message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(const std::string& message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(const std::string& message) {
    Write(LogType::Error, message);
}
void Debug::LogAssertion(const std::string& message) {
    Write(LogType::Assert, message);
}
void Debug::LogException(const std::exception& exception) {
    Write(LogType::Exception, exception.what());
}
void Debug::LogException(const std::string& what) {
    Write(LogType::Exception, what);
}

void Debug::Write(LogType type, const std::string& message) {
    WriteMessage(type, message, nullptr);
}

void Debug::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    WriteMessage(type, message, &stackTrace);
}

void Debug::WriteMessage(LogType type, const std::string& message, const std::string* givenTrace) {
    Console& c = console();
    if (c.echo) std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
    if (c.file) {
        std::fprintf(c.file, "[%s] %s\n", LogTypeName(type), message.c_str());
        // Flushed after each message, so that a crash does not lose lines still in the stdio
        // buffer.
        std::fflush(c.file);
    }
    if (c.depth > 4) return;  // a listener logging in a loop must not recurse forever
    // The filters first: a stack trace (demangled, costly) only for a message someone hears.
    bool heard = false;
    c.listeners.ForEach([&](auto, const ListenerEntry& entry) { heard = heard || entry.Hears(type); });
    if (!heard) return;
    const bool wantsTrace = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    // A trace given by the caller is used whatever the severity. Otherwise, skipping three frames
    // drops StackTraceText, WriteMessage and Write, unless they were inlined, so that the text
    // starts at Write's caller.
    const std::string stackTrace = givenTrace ? *givenTrace : wantsTrace ? StackTraceText(3) : std::string();
    // Depths 0 to 4 pass the check above, so at most five deliveries nest; a message logged inside
    // the fifth is still printed and filed but reaches no listener.
    ++c.depth;
    c.listeners.ForEach([&](auto, const ListenerEntry& entry) {
        if (!entry.Hears(type)) return;
        try {
            entry.fn(message, stackTrace, type);
        } catch (const std::exception& e) {
            // Printed directly rather than through Write, which would call the failing listener
            // again. The remaining listeners still get the message.
            if (c.echo) std::fprintf(stderr, "[Exception] log listener failed: %s\n", e.what());
        }
    });
    --c.depth;
}

std::uint32_t Debug::AddLogListener(LogListener listener, LogType least) {
    return static_cast<std::uint32_t>(console().listeners.Add({least, std::move(listener)}));
}

void Debug::RemoveLogListener(std::uint32_t id) {
    console().listeners.Remove(id);
}

void Debug::SetEchoToStderr(bool echo) {
    console().echo = echo;
}

bool Debug::SetLogFile(const std::string& path) {
    Console& c = console();
    if (c.file) {
        std::fclose(c.file);
        // Cleared before the new file is opened, so that a failed open leaves no file set and the
        // error below goes to stderr and the listeners only.
        c.file = nullptr;
    }
    if (path.empty()) return true;
    c.file = std::fopen(path.c_str(), "a");
    if (!c.file) {
        Write(LogType::Error, "Cannot open log file " + path);
        return false;
    }
    return true;
}

std::string Debug::StackTraceText(int skipFrames) {
#ifdef ROOFTOP_HAVE_BACKTRACE
    // The limit of 48 includes the skipped frames, so deeper stacks lose their outermost callers.
    void* frames[48];
    int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    std::string text;
    for (int i = skipFrames; i < count; ++i) {
        text += DemangleFrame(symbols[i]);
        text += '\n';
    }
    // backtrace_symbols returns one malloc'd block holding the array and its strings, so a single
    // free releases both.
    std::free(symbols);
    return text;
#else
    (void)skipFrames;
    return {};
#endif
}

}  // namespace Engine
