/*
 * Keeps progression events in a growing vector and appends them to a file as JSON lines.
 * `_written` splits the vector into events already in a file and events still pending, and
 * `WritePending` moves that mark forward. Tracking works before `Initialize` or after a failure:
 * the event just stays pending until a later `Initialize` opens a file.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Debug.h"
#include "engine/services/Clocks.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Engine {

namespace {

std::string EventLine(const AnalyticsEvent& event) {
    // Dumped without indentation and with line breaks in the text escaped, so an event takes
    // exactly one line.
    const nlohmann::json line = {
        {"status", ProgressionStatusName(event.Status)},
        {"text", event.Text},
        {"utc", event.UtcTime},
    };
    // Invalid UTF-8 in the caller's text becomes U+FFFD rather than failing the event.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

bool Analytics::Initialize(const std::string& dataFolder) {
    _file.close();
    _file.clear();
    _initialized = false;
    const std::filesystem::path folder =
        dataFolder.empty() ? std::filesystem::path(".") : std::filesystem::path(dataFolder);
    _filePath = (folder / FileName).string();

    std::error_code error;
    // An error here does not stop the call; the open below decides, and the error only adds detail
    // to its message.
    std::filesystem::create_directories(folder, error);
    _file.open(_filePath, std::ios::out | std::ios::app | std::ios::binary);
    if (!_file.is_open()) {
        LogWriteFailureOnce("cannot open " + _filePath +
                            (error ? " (creating the folder failed: " + error.message() + ")" : std::string()));
        return false;
    }
    _initialized = true;
    _failureLogged = false;
    WritePending();
    // `WritePending` clears the flag when a write fails, so the result is read back here and not
    // assumed true.
    return _initialized;
}

void Analytics::TrackProgression(ProgressionStatus status, const std::string& text) {
    _events.push_back({status, text, Clocks::UtcIso8601Milliseconds(std::chrono::system_clock::now())});
    if (_initialized) {
        WritePending();
    }
}

void Analytics::WritePending() {
    // The mark advances only after a successful flush. If the second of three pending events
    // fails, `_written` stays at 1 and the first is not written again, even to a different folder.
    for (; _written < _events.size(); ++_written) {
        _file << EventLine(_events[_written]) << '\n';
        // Without the flush, the check below could miss an error still hidden in the buffer.
        _file.flush();
        if (!_file) {
            // The line may be partly written; a later Initialize starts again from this event.
            LogWriteFailureOnce("writing to " + _filePath + " failed");
            _file.close();
            _initialized = false;
            return;
        }
    }
}

void Analytics::LogWriteFailureOnce(const std::string& what) {
    if (_failureLogged) {
        return;
    }
    _failureLogged = true;
    Debug::LogError("Analytics: " + what + "; events are kept in memory only");
}

}  // namespace Engine
