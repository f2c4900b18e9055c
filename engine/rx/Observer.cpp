/*
 * Turns an exception pointer into a log line by rethrowing it and catching it again, which gives
 * access to the message; a null pointer is logged without one.
 */
#include "engine/rx/Observer.h"

#include "engine/core/Debug.h"

namespace Engine::Rx {

void ReportUnhandled(const std::exception_ptr& error, const char* where) {
    try {
        if (error) std::rethrow_exception(error);
        Debug::LogException(std::string("Unhandled failure in ") + where);
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Unhandled failure in ") + where + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string("Unhandled failure in ") + where + ": unknown exception");
    }
}

}  // namespace Engine::Rx
