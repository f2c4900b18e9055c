#include "engine/input/InputJournal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

using nlohmann::json;

// Frames of a journal: a year at 60 fps is far below; the bound keeps frame arithmetic exact.
constexpr std::int64_t kLastFrame = std::numeric_limits<std::int32_t>::max();

const char* TypeName(InputEventType type) {
    switch (type) {
        case InputEventType::PointerDown: return "down";
        case InputEventType::PointerMove: return "move";
        case InputEventType::PointerUp: return "up";
        case InputEventType::PointerCancel: return "cancel";
        case InputEventType::KeyDown: return "keydown";
        case InputEventType::KeyUp: return "keyup";
        case InputEventType::Text: return "text";
    }
    return "?";
}

std::optional<InputEventType> TypeFromName(const std::string& name) {
    for (auto t : {InputEventType::PointerDown, InputEventType::PointerMove, InputEventType::PointerUp,
                   InputEventType::PointerCancel, InputEventType::KeyDown, InputEventType::KeyUp, InputEventType::Text}) {
        if (name == TypeName(t)) return t;
    }
    return std::nullopt;
}

json ToJson(const InputEvent& e) {
    json j{{"type", TypeName(e.type)}};
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: j["key"] = static_cast<int>(e.key); break;
        case InputEventType::Text: j["text"] = e.text; break;
        default:
            j["pointer"] = e.pointer;
            j["x"] = e.position.x;
            j["y"] = e.position.y;
            break;
    }
    return j;
}

std::string Shown(const json& value) { return value.is_number() ? value.dump() : std::string("a ") + value.type_name(); }

// Field `field` of `j` as a whole number within [low, high]. Journals store whole numbers as
// such: a float (1e30, 2.5) is refused rather than converted.
std::int64_t WholeNumber(const json& j, const char* field, std::int64_t low, std::int64_t high) {
    const json& value = j.at(field);
    bool whole = value.is_number_integer();
    if (whole && value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) whole = false;
    std::int64_t number = whole ? value.get<std::int64_t>() : 0;
    if (!whole || number < low || number > high) {
        throw std::runtime_error("field '" + std::string(field) + "' must be a whole number from " + std::to_string(low) +
                                 " to " + std::to_string(high) + ", got " + Shown(value));
    }
    return number;
}

// A screen coordinate (pixels): a number within the range of a float (1e39 would become infinite).
float Coordinate(const json& j, const char* field) {
    const json& value = j.at(field);
    double number = value.is_number() ? value.get<double>() : std::numeric_limits<double>::infinity();
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        throw std::runtime_error("field '" + std::string(field) + "' must be a finite screen position, got " + Shown(value));
    }
    return static_cast<float>(number);
}

InputEvent FromJson(const json& j) {
    using Int64 = std::numeric_limits<std::int64_t>;
    InputEvent e;
    auto type = TypeFromName(j.at("type").get<std::string>());
    if (!type) throw std::runtime_error("field 'type' is not a known event type");
    e.type = *type;
    if (j.contains("key")) {
        e.key = static_cast<KeyCode>(WholeNumber(j, "key", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (j.contains("text")) e.text = j.at("text").get<std::string>();
    if (j.contains("pointer")) e.pointer = WholeNumber(j, "pointer", Int64::min(), Int64::max());
    if (j.contains("x")) e.position = {Coordinate(j, "x"), Coordinate(j, "y")};
    return e;
}

// The first journal line whose presses put more fingers on the screen than the input system
// holds; 0 when none does. `lines` gives each frame's line.
int LineBeyondTheTouchLimit(const std::map<std::int64_t, std::vector<InputEvent>>& frames,
                            const std::map<std::int64_t, int>& lines) {
    TouchTracker tracker;
    std::int64_t previous = -1;
    for (const auto& [frame, events] : frames) {
        // Two frames without input settle every lift, however long the gap.
        for (std::int64_t idle = std::min<std::int64_t>(frame - previous - 1, 2); idle > 0; --idle) tracker.BeginFrame();
        tracker.BeginFrame();
        for (const InputEvent& e : events) {
            if (!tracker.Apply(e)) return lines.at(frame);
        }
        previous = frame;
    }
    return 0;
}

}  // namespace

InputRecorder::InputRecorder(InputSystem& input, const std::string& path,
                             const std::map<std::string, std::string>& metadata)
    : _input(input), _file(path, std::ios::trunc) {
    if (!_file) {
        Debug::LogError("Input journal: cannot write " + path);
        return;
    }
    json header{{"journal", 1}};
    for (const auto& [key, value] : metadata) header[key] = value;
    _file << header.dump() << '\n';
    _ok = true;
    _recorder = _input.AddRecorder([this](std::int64_t frame, const std::vector<InputEvent>& events) {
        if (events.empty()) return;
        json line{{"frame", frame}, {"events", json::array()}};
        for (const InputEvent& e : events) line["events"].push_back(ToJson(e));
        _file << line.dump() << '\n';
        _file.flush();  // a crash keeps the journal up to the last frame
    });
}

InputRecorder::~InputRecorder() {
    if (_recorder) _input.RemoveRecorder(_recorder);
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
        ++lineNumber;
        if (text.empty()) continue;
        try {
            json line = json::parse(text);
            if (lineNumber == 1) {
                if (!line.contains("journal")) throw std::runtime_error("the header lacks the field 'journal'");
                for (auto it = line.begin(); it != line.end(); ++it) {
                    if (it.key() != "journal") replay._metadata[it.key()] = it.value().get<std::string>();
                }
                continue;
            }
            std::int64_t frame = WholeNumber(line, "frame", 0, kLastFrame);
            frameLines.emplace(frame, lineNumber);
            auto& events = replay._frames[frame];
            for (const json& e : line.at("events")) events.push_back(FromJson(e));
        } catch (const std::exception& e) {
            Debug::LogError("Input journal " + path + ", line " + std::to_string(lineNumber) + ": " + e.what());
            return std::nullopt;
        }
    }
    if (lineNumber == 0) {
        Debug::LogError("Input journal " + path + " is empty (no header line)");
        return std::nullopt;
    }
    if (int line = LineBeyondTheTouchLimit(replay._frames, frameLines)) {
        Debug::LogError("Input journal " + path + ", line " + std::to_string(line) + ": more than " +
                        std::to_string(TouchTracker::kMaxTouches) + " fingers on the screen at once");
        return std::nullopt;
    }
    return replay;
}

void InputReplay::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    auto it = _frames.find(frame);
    if (it == _frames.end()) return;
    out.insert(out.end(), it->second.begin(), it->second.end());
    _frames.erase(it);
}

}  // namespace Engine
