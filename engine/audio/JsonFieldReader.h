#pragma once
// Reads the fields of one JSON object of a content file with type and range checks, naming the first
// problem by path ("parts[2].envelope.attack") and what was expected. Nested readers share one error
// string and do nothing once it is set, so a loader reads every field in a row and checks once.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonFieldReader {
public:
    // Fails at once unless `value` is an object. `path` names it in errors ("" for a file's root).
    JsonFieldReader(const nlohmann::json& value, std::string path, std::string& error);

    bool ok() const { return _error.empty(); }
    bool Has(const char* key) const { return _object && _object->contains(key); }
    // The path of a field of this object, as errors name it.
    std::string PathOf(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }
    // A value as errors quote it: its JSON, cut short when long.
    static std::string Quote(const nlohmann::json& value);
    // Records `message` for `path` unless an earlier problem was recorded.
    void Fail(const std::string& path, const std::string& message);

    // Fails on any key outside `allowed` (a typo would otherwise be silently ignored).
    void OnlyKeys(const std::vector<const char*>& allowed);

    // Numbers within [min, max]. Absent optional fields leave `out` as it is.
    void Number(const char* key, double& out, double min, double max, bool required = false);
    void Number(const char* key, std::optional<double>& out, double min, double max);
    void Integer(const char* key, std::int64_t& out, std::int64_t min, std::int64_t max,
                 bool required = false);
    void Boolean(const char* key, bool& out, bool required = false);
    // One of the named strings, stored as its value.
    template <class T>
    void Choice(const char* key, T& out, const std::vector<std::pair<const char*, T>>& options,
                bool required = false);

    // The array under `key`: null when absent (a failure if required) or not an array.
    const nlohmann::json* Array(const char* key, bool required = false);
    // The path of element `index` of the array under `key` ("parts[2]").
    std::string ElementPath(const char* key, std::size_t index) const {
        return PathOf(key) + "[" + std::to_string(index) + "]";
    }
    // A reader of the object under `key`, sharing this reader's error; nothing when absent.
    std::optional<JsonFieldReader> Nested(const char* key);
    // A reader of element `index` of `array` (the array under `key`), sharing this reader's error.
    JsonFieldReader Element(const nlohmann::json& array, const char* key, std::size_t index) {
        return JsonFieldReader(array.at(index), ElementPath(key, index), _error);
    }

private:
    // The value under `key`, or null when absent (recording a failure if it is required).
    const nlohmann::json* Find(const char* key, bool required);
    std::optional<std::string> ChoiceName(const char* key, const std::vector<const char*>& names,
                                          bool required);

    const nlohmann::json* _object = nullptr;
    std::string _path;
    std::string& _error;
};

template <class T>
void JsonFieldReader::Choice(const char* key, T& out, const std::vector<std::pair<const char*, T>>& options,
                             bool required) {
    std::vector<const char*> names;
    for (const auto& option : options) names.push_back(option.first);
    const std::optional<std::string> chosen = ChoiceName(key, names, required);
    if (!chosen) return;
    for (const auto& option : options) {
        if (*chosen == option.first) out = option.second;
    }
}

}  // namespace Engine
