#pragma once
// Progression analytics with a local backend: every event is kept in memory and appended as one
// JSON line ({"status","text","utc"}) to analytics.jsonl in the data folder, flushed per event.
// Events tracked before Initialize are written when the file opens, so none is lost.

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "Start", "Complete" or "Fail": the status as written to the file.
const char* ProgressionStatusName(ProgressionStatus status);

struct AnalyticsEvent {
    ProgressionStatus Status = ProgressionStatus::Start;
    std::string Text;     // the caller's text, e.g. "Level 3"
    std::string UtcTime;  // ISO-8601 UTC with milliseconds, when the event was tracked
};

class Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Opens (creating folders as needed) dataFolder/analytics.jsonl for appending and writes the
    // events tracked so far that are not yet in a file. False (logged once) if the file cannot be
    // opened; events are still kept in memory. A second call switches to the new folder.
    // An empty dataFolder means the working directory.
    bool Initialize(const std::string& dataFolder);
    bool IsInitialized() const { return _initialized; }

    void TrackProgression(ProgressionStatus status, const std::string& text);

    // Every event tracked since construction, oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    // The file events go to; empty before Initialize.
    const std::string& FilePath() const { return _filePath; }

private:
    void WritePending();
    void LogWriteFailureOnce(const std::string& what);

    std::vector<AnalyticsEvent> _events;
    std::size_t _written = 0;  // events [0, _written) are in a file
    std::ofstream _file;
    std::string _filePath;
    bool _initialized = false;
    bool _failureLogged = false;
};

}  // namespace Engine
