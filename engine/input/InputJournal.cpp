/*
 * Writes input events as JSON lines and reads them back into a map from frame number to events.
 * The recorder hangs a callback on the input system and writes a line for each frame with events,
 * until a write fails or Finish detaches it. Loading checks each line strictly and gives up at the
 * first error, then runs the whole journal through a TouchTracker to check the finger count. The
 * replay hands out each frame's events when that frame is polled.
 */
#include "engine/input/InputJournal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/JsonField.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

using nlohmann::json;

// Frames of a journal: a year at 60 fps is far below; the bound keeps frame arithmetic exact.
constexpr std::int64_t kLastFrame = std::numeric_limits<std::int32_t>::max();

// These names are the file format: changing one makes existing journals unreadable. TypeFromName
// searches through this function, so the two directions cannot disagree.
const char* TypeName(InputEventType type) {
    switch (type) {
        case InputEventType::PointerDown:
            return "down";
        case InputEventType::PointerMove:
            return "move";
        case InputEventType::PointerUp:
            return "up";
        case InputEventType::PointerCancel:
            return "cancel";
        case InputEventType::KeyDown:
            return "keydown";
        case InputEventType::KeyUp:
            return "keyup";
        case InputEventType::Text:
            return "text";
    }
    // Reached only for a value outside the enumeration; loading refuses this name.
    return "?";
}

// A new event type must be added to this list as well as to TypeName, or its lines can be written
// but not read.
std::optional<InputEventType> TypeFromName(const std::string& name) {
    for (auto t :
         {InputEventType::PointerDown, InputEventType::PointerMove, InputEventType::PointerUp,
          InputEventType::PointerCancel, InputEventType::KeyDown, InputEventType::KeyUp, InputEventType::Text}) {
        if (name == TypeName(t)) return t;
    }
    return std::nullopt;
}

// The place errors name: "Input journal <path>, line <n>".
std::string Where(const std::string& path, int line) {
    return "Input journal " + path + ", line " + std::to_string(line);
}

// Stores only the fields the event's type uses; FromJson leaves the absent ones at their defaults.
json ToJson(const InputEvent& e) {
    json j{{"type", TypeName(e.type)}};
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            j["key"] = static_cast<int>(e.key);
            break;
        case InputEventType::Text:
            j["text"] = e.text;
            break;
        default:
            j["pointer"] = e.pointer;
            j["x"] = e.position.x;
            j["y"] = e.position.y;
            break;
    }
    return j;
}

// A screen coordinate (pixels): a number within the range of a float (1e39 would become infinite).
float Coordinate(const JsonField& field) {
    const json* value = field.value();
    // The range is checked as a double, before the cast, because converting a double beyond
    // float's range is undefined.
    if (value && value->is_number() && std::abs(value->get<double>()) <= std::numeric_limits<float>::max()) {
        return static_cast<float>(value->get<double>());
    }
    field.FailExpected("a finite screen position");
    return 0.0f;
}

// One event of a line; `e` knows its place ("events[2]") for the errors.
InputEvent FromJson(const JsonField& e) {
    InputEvent event;
    // On failure the partly filled event is still returned; the caller must look at the error
    // collector before using it.
    if (!e.ExpectObject()) return event;
    e.ExpectOnly({"type", "key", "text", "pointer", "x", "y"});
    const JsonField typeField = e["type"];
    const auto type = TypeFromName(typeField.AsString());
    if (!type) {
        typeField.Fail("is not a known event type");
        return event;
    }
    event.type = *type;
    // Journals store whole numbers as such: a float (1e30, 2.5) is refused rather than converted.
    event.key = static_cast<KeyCode>(e.IntegerIn("key", static_cast<int>(event.key), std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
    event.text = e.String("text", event.text);
    event.pointer = e.IntegerIn("pointer", event.pointer, std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max());
    // Key and text events carry no position. Once x is present, y is read too, and a missing y is
    // an error.
    if (e["x"].exists()) event.position = {Coordinate(e["x"]), Coordinate(e["y"])};
    return event;
}

// The first journal line whose presses put more fingers on the screen than the input system
// holds; 0 when none does. `lines` gives each frame's line.
int LineBeyondTheTouchLimit(const std::map<std::int64_t, std::vector<InputEvent>>& frames,
                            const std::map<std::int64_t, int>& lines) {
    // A fresh tracker goes through the frames as the live input system would, in ascending order
    // thanks to the map, whatever the order of lines in the file.
    TouchTracker tracker;
    // Starting at -1 gives frame 0 no idle frames before it. Between frames 10 and 500 the gap is
    // 489, cut to 2 by the loop below.
    std::int64_t previous = -1;
    for (const auto& [frame, events] : frames) {
        // Two frames without input settle every lift, however long the gap.
        for (std::int64_t idle = std::min<std::int64_t>(frame - previous - 1, 2); idle > 0; --idle)
            tracker.BeginFrame();
        tracker.BeginFrame();
        for (const InputEvent& e : events) {
            if (!tracker.Apply(e)) return lines.at(frame);
        }
        previous = frame;
    }
    // Zero is free to mean none, since line numbers start at 1.
    return 0;
}

}  // namespace

InputRecorder::InputRecorder(InputSystem& input, const std::string& path,
                             const std::map<std::string, std::string>& metadata)
    : _input(input), _path(path), _file(path, std::ios::trunc) {
    if (!_file) {
        Debug::LogError("Input journal: cannot write " + path);
        return;
    }
    json header{{"journal", 1}};
    for (const auto& [key, value] : metadata) header[key] = value;
    // Must be set before the header is written, because WriteLine drops everything while it is
    // false.
    _ok = true;
    WriteLine(header.dump());
    // The callback holds this object's address, so it has to be removed before the object goes
    // away; Finish does that.
    _recorder = _input.AddRecorder([this](std::int64_t frame, const std::vector<InputEvent>& events) {
        // Frames without input take no line; on replay, a frame missing from the map delivers
        // nothing.
        if (events.empty()) return;
        json line{{"frame", frame}, {"events", json::array()}};
        for (const InputEvent& e : events) line["events"].push_back(ToJson(e));
        WriteLine(line.dump());
    });
}

InputRecorder::~InputRecorder() {
    Finish();
}

void InputRecorder::WriteLine(const std::string& line) {
    if (!_ok) return;
    _file << line << '\n';
    _file.flush();  // a crash keeps the journal up to the last frame
    ++_lines;
    if (_file) return;
    _ok = false;
    Debug::LogError("Input journal: cannot write " + _path + " whole: line " + std::to_string(_lines) +
                    " failed (is the disk full?)");
}

bool InputRecorder::Finish() {
    // Zero marks no registration, which lets Finish run again from the destructor after an
    // explicit call and give the same answer.
    if (_recorder) _input.RemoveRecorder(_recorder);
    _recorder = 0;
    if (_file.is_open()) {
        _file.close();
        // Closing can fail by itself when buffered data cannot be written. Testing _ok avoids a
        // second log after a failed line.
        if (!_file && _ok) {
            _ok = false;
            Debug::LogError("Input journal: cannot write " + _path + " whole: closing it failed");
        }
    }
    return _ok;
}

std::optional<InputReplay> InputReplay::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        Debug::LogError("Input journal: cannot read " + path);
        return std::nullopt;
    }
    InputReplay replay;
    std::map<std::int64_t, int> frameLines;  // frame -> its first line, for the errors found after reading
    std::string text;
    int lineNumber = 0;
    while (std::getline(file, text)) {
        // Blank lines are counted though skipped, so that reported numbers match the file.
        ++lineNumber;
        if (text.empty()) continue;
        json parsed;
        try {
            parsed = json::parse(text);
        } catch (const json::exception& e) {
            Debug::LogError(Where(path, lineNumber) + ": " + e.what());
            return std::nullopt;
        }
        AssetErrors errors(Where(path, lineNumber), AssetErrors::Keep::First, AssetErrors::Phrasing::Sentence);
        const JsonField line(&parsed, "", errors);
        if (!line.ExpectObject()) return std::nullopt;
        if (lineNumber == 1) {
            if (!line["journal"].exists()) line["journal"].Fail("is missing from the header");
            for (const auto& item : parsed.items()) {
                // Metadata values must be strings, which is how InputRecorder writes them.
                if (item.key() != "journal") replay._metadata[item.key()] = line[item.key().c_str()].AsString();
            }
            if (!errors.ok()) return std::nullopt;
            continue;
        }
        line.ExpectOnly({"frame", "events"});
        const std::int64_t frame = line.RequiredIntegerIn("frame", 0, kLastFrame);
        const JsonField events = line.RequiredArray("events");
        std::vector<InputEvent> read;
        // Stops at the first bad event, and the check below then rejects the whole journal.
        for (std::size_t i = 0; i < events.size() && errors.ok(); ++i) read.push_back(FromJson(events.At(i)));
        if (!errors.ok()) return std::nullopt;
        // emplace keeps the first line of a frame that appears twice, while the events of both
        // lines are joined in file order.
        frameLines.emplace(frame, lineNumber);
        auto& frameEvents = replay._frames[frame];
        frameEvents.insert(frameEvents.end(), read.begin(), read.end());
    }
    if (lineNumber == 0) {
        Debug::LogError("Input journal " + path + " is empty (no header line)");
        return std::nullopt;
    }
    // Checked only after reading, because the fingers down at a frame depend on all earlier frames
    // and lines may come out of order.
    if (int line = LineBeyondTheTouchLimit(replay._frames, frameLines)) {
        Debug::LogError(Where(path, line) + ": more than " + std::to_string(TouchTracker::kMaxTouches) +
                        " fingers on the screen at once");
        return std::nullopt;
    }
    return replay;
}

// Appends to `out`, which may already hold other events. The frame is erased once delivered, so
// polling it again gives nothing, and lastFrame() drops to 0 when the last one is gone; read it
// before playing.
void InputReplay::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    auto it = _frames.find(frame);
    if (it == _frames.end()) return;
    out.insert(out.end(), it->second.begin(), it->second.end());
    _frames.erase(it);
}

}  // namespace Engine
