#include "engine/input/InputJournal.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

using nlohmann::json;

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

InputEvent FromJson(const json& j) {
    InputEvent e;
    auto type = TypeFromName(j.at("type").get<std::string>());
    if (!type) throw std::runtime_error("field 'type' is not a known event type");
    e.type = *type;
    if (j.contains("key")) e.key = static_cast<KeyCode>(j.at("key").get<int>());
    if (j.contains("text")) e.text = j.at("text").get<std::string>();
    if (j.contains("pointer")) e.pointer = j.at("pointer").get<std::int64_t>();
    if (j.contains("x")) e.position = {j.at("x").get<float>(), j.at("y").get<float>()};
    return e;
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
            auto& events = replay._frames[line.at("frame").get<std::int64_t>()];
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
    return replay;
}

void InputReplay::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    auto it = _frames.find(frame);
    if (it == _frames.end()) return;
    out.insert(out.end(), it->second.begin(), it->second.end());
    _frames.erase(it);
}

}  // namespace Engine
