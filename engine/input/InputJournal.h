#pragma once
// Records every frame's input with its frame number to a file, and replays such a file so that a
// run repeats exactly (with the same seed and frame times, which the header keeps).
// Format: JSON lines. The first line is the header {"journal":1, ...metadata}; each further line
// is one frame that had input: {"frame":N,"events":[...]}.

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"

namespace Engine {

class InputRecorder {
public:
    // Starts writing to `path`; metadata (seed, frame time...) goes in the header line.
    InputRecorder(InputSystem& input, const std::string& path, const std::map<std::string, std::string>& metadata = {});
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    // False when the journal could not be opened or a line of it could not be written.
    bool ok() const { return _ok; }
    // Stops recording and closes the file; true when the whole journal is on disk. A journal cut
    // short (a full disk, a lost device) is logged with its path, once.
    bool Finish();

private:
    // Writes one line; the first that fails is logged and the rest are dropped.
    void WriteLine(const std::string& line);

    InputSystem& _input;
    std::string _path;
    std::ofstream _file;
    std::uint32_t _recorder = 0;
    int _lines = 0;  // written, the header included
    bool _ok = false;
};

class InputReplay : public IInputSource {
public:
    // Reads a journal; nothing (with an error naming the file and line) when it is malformed.
    static std::optional<InputReplay> Load(const std::string& path);
    const std::map<std::string, std::string>& metadata() const { return _metadata; }
    std::int64_t lastFrame() const { return _frames.empty() ? 0 : _frames.rbegin()->first; }
    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;

private:
    std::map<std::string, std::string> _metadata;
    std::map<std::int64_t, std::vector<InputEvent>> _frames;
};

}  // namespace Engine
