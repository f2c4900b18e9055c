#pragma once
// The program's logging front. Static calls forward each message unchanged to the engine console
// (Engine::Debug) at their severity; a console listener keeps the recent messages that pass the
// severity filter in a bounded, newest-first stack. The component only ties the listener's
// lifetime to a scene object that survives scene loads: destroying it stops the capture, the
// logging calls keep working.
//
// Start-up: the app calls BrimlowLog::Initialize() once, right after it creates the Runtime and
// before it loads the first scene (a static initialiser cannot run before a Runtime exists).

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/log/ExtendedStack.h"
#include "common/log/FormatArg.h"
#include "common/log/Message.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace Brimlow::Utils {

class BrimlowLog final : public Engine::Component {
public:
    using Message = Brimlow::Utils::Message;
    static constexpr int c_BufferSize = 100;
    static constexpr const char* c_ObjectName = "BrimlowLog [Created in runtime]";

    // The start-up steps: a persistent object named c_ObjectName with this component, an empty
    // message stack of c_BufferSize, the listener attached, filter Error, GUIEnabled false.
    // A second call while that object lives changes nothing and returns the same component.
    static BrimlowLog* Initialize();

    // ---- logging: forwarded to the console unchanged ----
    // Any value's text form (scene objects by name, a null one as "Null").
    static void Log(const FormatArg& message);
    // `context` is the scene object the message concerns; the console has no slot for it, so it
    // travels as the first line of the stack trace ("Context: 'Name' (id 42)").
    static void Log(const std::string& message, const Engine::Object* context);
    static void LogWarning(const std::string& message);
    static void LogWarning(const std::string& message, const Engine::Object* context);
    static void LogError(const std::string& message);
    static void LogError(const std::string& message, const Engine::Object* context);
    static void LogException(const std::exception& exception);
    // Composite formats ("{0} of {1}", "{0:F2}"); a format that does not match its arguments is
    // logged as its raw text.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        WriteFormat(Engine::LogType::Log, format, {FormatArg(args)...});
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        WriteFormat(Engine::LogType::Warning, format, {FormatArg(args)...});
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        WriteFormat(Engine::LogType::Error, format, {FormatArg(args)...});
    }

    // ---- capture ----
    // The least severe type still kept; exception reports are kept whatever it says. The filter
    // is the console listener's own, so a message it drops costs no stack trace.
    static Engine::LogType LogFilter() { return s_LogFilter; }
    static void SetLogFilter(Engine::LogType type);
    static bool HandlingEnabled() { return s_HandlingEnabled; }
    // Detaches the console listener, then attaches it again only for true (so it is never twice).
    static void SetHandlingEnabled(bool value);
    // A switch for an on-screen view of the captured messages; nothing reads it yet.
    static bool GUIEnabled() { return s_GUIEnabled; }
    static void SetGUIEnabled(bool value) { s_GUIEnabled = value; }
    static const ExtendedStack<Message>& CurrentMessages() { return s_CurrentMessages; }
    static void Clear() { s_CurrentMessages.Clear(); }
    // Removes the captured messages the predicate holds for (all of them without one).
    void RemoweAll(const std::function<bool(const Message&)>& predicate = {});

protected:
    void OnDestroy() override { SetHandlingEnabled(false); }

private:
    static void Forward(Engine::LogType type, const std::string& message, const Engine::Object* context);
    static void WriteFormat(Engine::LogType type, std::string_view format, std::initializer_list<FormatArg> args);
    static void HandleLog(const std::string& condition, const std::string& stackTrace, Engine::LogType type);

    static inline ExtendedStack<Message> s_CurrentMessages{c_BufferSize};
    static inline bool s_HandlingEnabled = false;
    static inline Engine::LogType s_LogFilter = Engine::LogType::Error;
    static inline bool s_GUIEnabled = false;
    static inline std::uint32_t s_listenerId = 0;      // 0: not attached
    static inline Engine::Ref<BrimlowLog> s_instance;  // the component Initialize made
};

}  // namespace Brimlow::Utils
