/*
 * Sends log calls to the engine console and collects what the console passes back. A message goes
 * out through Engine::Debug, and if the attached listener's filter accepts it, it returns through
 * HandleLog onto the message stack; the logging calls never push to that stack themselves. Filter,
 * listener id and stack are static, so they outlive the component, whose destruction only detaches
 * the listener.
 */
#include "common/log/BrimlowLog.h"

#include "common/log/CompositeFormat.h"
#include "engine/core/GameObject.h"

namespace Brimlow::Utils {

BrimlowLog* BrimlowLog::Initialize() {
    // Once the earlier component is gone the reference reads empty, and a new call repeats the
    // whole setup, discarding captured messages and resetting the filter.
    if (BrimlowLog* existing = s_instance.Get()) return existing;
    Engine::GameObject* host = Engine::GameObject::Create(c_ObjectName);
    s_instance = host->AddComponent<BrimlowLog>();
    Engine::Object::DontDestroyOnLoad(host);
    s_CurrentMessages.Clear();
    // The filter has to be set before handling is enabled, because it is handed to the console
    // when the listener attaches.
    s_LogFilter = Engine::LogType::Error;
    SetHandlingEnabled(true);
    s_GUIEnabled = false;
    return s_instance.Get();
}

void BrimlowLog::Log(const FormatArg& message) {
    Engine::Debug::Log(message.IsNull() ? std::string("Null") : message.ToText());
}

void BrimlowLog::Log(const std::string& message, const Engine::Object* context) {
    Forward(Engine::LogType::Log, message, context);
}
void BrimlowLog::LogWarning(const std::string& message) {
    Engine::Debug::LogWarning(message);
}
void BrimlowLog::LogWarning(const std::string& message, const Engine::Object* context) {
    Forward(Engine::LogType::Warning, message, context);
}
void BrimlowLog::LogError(const std::string& message) {
    Engine::Debug::LogError(message);
}
void BrimlowLog::LogError(const std::string& message, const Engine::Object* context) {
    Forward(Engine::LogType::Error, message, context);
}
void BrimlowLog::LogException(const std::exception& exception) {
    Engine::Debug::LogException(exception);
}

void BrimlowLog::Forward(Engine::LogType type, const std::string& message, const Engine::Object* context) {
    if (!context) {
        Engine::Debug::Write(type, message);
        return;
    }
    std::string trace = FormatComposite("Context: '{0}' (id {1})\n", {context, context->GetInstanceID()}).value_or("");
    // Plain messages and warnings carry only the context line; the more severe types also get the
    // call stack after it.
    if (type != Engine::LogType::Log && type != Engine::LogType::Warning) trace += Engine::Debug::StackTraceText(3);
    Engine::Debug::Write(type, message, trace);
}

void BrimlowLog::WriteFormat(Engine::LogType type, std::string_view format, std::initializer_list<FormatArg> args) {
    std::optional<std::string> text = FormatComposite(format, args);
    // "{0} of {1}" with 3 and 5 logs "3 of 5"; with only one argument the raw format is written,
    // so the message is not lost.
    Engine::Debug::Write(type, text ? *text : std::string(format));
}

void BrimlowLog::SetHandlingEnabled(bool value) {
    s_HandlingEnabled = value;
    // Removing any earlier listener first keeps a repeated call with true from capturing each
    // message twice.
    if (s_listenerId != 0) {
        Engine::Debug::RemoveLogListener(s_listenerId);
        s_listenerId = 0;
    }
    if (value) s_listenerId = Engine::Debug::AddLogListener(&BrimlowLog::HandleLog, s_LogFilter);
}

void BrimlowLog::SetLogFilter(Engine::LogType type) {
    // While handling is off the new filter is only stored, and takes effect at the next attach.
    s_LogFilter = type;
    if (s_HandlingEnabled) SetHandlingEnabled(true);  // attached again with the new filter
}

void BrimlowLog::HandleLog(const std::string& condition, const std::string& stackTrace, Engine::LogType type) {
    // Only messages that pass the filter arrive (the console applies it).
    s_CurrentMessages.Push(Message(type, condition, stackTrace));
}

void BrimlowLog::RemoweAll(const std::function<bool(const Message&)>& predicate) {
    s_CurrentMessages.RemoweAll(predicate);
}

}  // namespace Brimlow::Utils
