/*
 * Typed reads fetch their value through Find, check it, and write the output only if it passes;
 * otherwise Fail records where and why. Find answers null once an error is set, which turns later
 * reads into no-ops, including those of nested readers holding a reference to the same string.
 * Readers copy neither the JSON nor the error string, so both must outlive them.
 */
#include "engine/audio/JsonFieldReader.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace Engine {
namespace {

// Stream formatting keeps limits short in messages: 1 shows as "1", where std::to_string would
// give "1.000000".
std::string Show(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The value as a signed integer when it is one that fits.
std::optional<std::int64_t> AsInteger(const nlohmann::json& value) {
    // Goes by how the number is stored, so 2.0, parsed as floating point, is refused although it
    // is whole.
    if (!value.is_number_integer()) return std::nullopt;
    // The parser stores non-negative integers as unsigned; one above the signed maximum would not
    // survive the conversion below.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return value.get<std::int64_t>();
}

}  // namespace

std::string JsonFieldReader::Quote(const nlohmann::json& value) {
    constexpr std::size_t kLongest = 60;
    std::string text = value.dump();
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string path, std::string& error)
    : _path(std::move(path)), _error(error) {
    // For anything but an object _object stays null, so lookups find nothing and Has answers
    // false.
    if (value.is_object()) {
        _object = &value;
    } else {
        Fail(_path.empty() ? "(root)" : _path, "expected an object, got " + Quote(value));
    }
}

void JsonFieldReader::Fail(const std::string& path, const std::string& message) {
    // The first problem wins, as later ones may only follow from it.
    if (_error.empty()) _error = path + ": " + message;
}

void JsonFieldReader::OnlyKeys(const std::vector<const char*>& allowed) {
    if (!ok() || !_object) return;
    for (const auto& item : _object->items()) {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* name) { return item.key() == name; });
        if (!known) return Fail(PathOf(item.key()), "unknown field");
    }
}

const nlohmann::json* JsonFieldReader::Find(const char* key, bool required) {
    if (!ok() || !_object) return nullptr;
    auto it = _object->find(key);
    if (it != _object->end()) return &*it;
    if (required) Fail(PathOf(key), "is required");
    return nullptr;
}

void JsonFieldReader::Number(const char* key, double& out, double min, double max, bool required) {
    std::optional<double> value;
    // This lookup serves to record a missing required field; the overload called next treats
    // absence as acceptable.
    if (!Find(key, required)) return;
    // Goes through an empty optional, so a value that fails the check leaves `out` as the caller
    // set it.
    Number(key, value, min, max);
    if (value) out = *value;
}

void JsonFieldReader::Number(const char* key, std::optional<double>& out, double min, double max) {
    const nlohmann::json* value = Find(key, false);
    if (!value) return;
    // Both bounds are allowed, and integers count as numbers. With limits 0 and 1, a value of 1.5
    // reports "expected a number from 0 to 1, got 1.5".
    if (!value->is_number() || value->get<double>() < min || value->get<double>() > max) {
        return Fail(PathOf(key),
                    "expected a number from " + Show(min) + " to " + Show(max) + ", got " + Quote(*value));
    }
    out = value->get<double>();
}

void JsonFieldReader::Integer(const char* key, std::int64_t& out, std::int64_t min, std::int64_t max,
                              bool required) {
    const nlohmann::json* value = Find(key, required);
    if (!value) return;
    const std::optional<std::int64_t> integer = AsInteger(*value);
    // An empty result covers wrong types, fractions and integers too large for 64 signed bits; all
    // share one message with the range check.
    if (!integer || *integer < min || *integer > max) {
        return Fail(PathOf(key), "expected a whole number from " + std::to_string(min) + " to " +
                                     std::to_string(max) + ", got " + Quote(*value));
    }
    out = *integer;
}

void JsonFieldReader::Boolean(const char* key, bool& out, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (!value) return;
    if (!value->is_boolean()) return Fail(PathOf(key), "expected true or false, got " + Quote(*value));
    out = value->get<bool>();
}

// Finds the matching name without knowing the value type, leaving the Choice template to map it to
// a value. The match is exact, including case.
std::optional<std::string> JsonFieldReader::ChoiceName(const char* key, const std::vector<const char*>& names,
                                                       bool required) {
    const nlohmann::json* value = Find(key, required);
    if (!value) return std::nullopt;
    // A value that is not a string skips the search and gets the same message as an unknown name.
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        for (const char* name : names) {
            if (text == name) return text;
        }
    }
    std::string expected;
    // Each name is quoted and all but the first preceded by a comma, giving a list like "a", "b".
    for (const char* name : names) expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    Fail(PathOf(key), "expected one of " + expected + ", got " + Quote(*value));
    return std::nullopt;
}

// Null means either absent or of the wrong type; ok() tells an acceptable absence from a failure.
const nlohmann::json* JsonFieldReader::Array(const char* key, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (value && !value->is_array()) {
        Fail(PathOf(key), "expected an array, got " + Quote(*value));
        return nullptr;
    }
    return value;
}

std::optional<JsonFieldReader> JsonFieldReader::Nested(const char* key) {
    const nlohmann::json* value = Find(key, false);
    if (!value) return std::nullopt;
    // A value that is present but not an object still yields a reader, whose constructor has
    // recorded the failure.
    return JsonFieldReader(*value, PathOf(key), _error);
}

}  // namespace Engine
