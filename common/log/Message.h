#pragma once
// One console message as the logger captured it: severity, text and the stack trace that came with it.

#include <string>

#include "engine/core/Debug.h"

namespace Brimlow::Utils {

class Message {
public:
    Message(Engine::LogType logType, std::string condition, std::string stackTrace)
        : Type(logType), Condition(std::move(condition)), StackTrace(std::move(stackTrace)) {}

    // "[Error] text : trace"
    std::string ToString() const;

    friend bool operator==(const Message&, const Message&) = default;

    const Engine::LogType Type;
    const std::string Condition;
    const std::string StackTrace;
};

}  // namespace Brimlow::Utils
