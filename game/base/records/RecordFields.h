#pragma once
// Field readers shared by the record types: enumerations by name and numbers that must be
// positive, each reporting against its field (file, JSON path, what was expected).

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/content/AssetJson.h"

namespace Rooftop::Flow {

// The enumerator named by the string in `field` (absent: `fallback` silently).
template <class E>
E ReadEnum(const Engine::JsonField& field, std::initializer_list<std::pair<const char*, E>> options, E fallback) {
    if (!field.exists()) return fallback;
    const std::string name = field.isString() ? field.AsString() : std::string();
    for (const auto& option : options) {
        if (name == option.first) return option.second;
    }
    std::string expected = "expected one of";
    const char* separator = " ";
    for (const auto& option : options) {
        expected += separator;
        expected += '"';
        expected += option.first;
        expected += '"';
        separator = ", ";
    }
    field.Fail(expected);
    return fallback;
}

// Whether `name` names a file inside one content folder (no separators, not hidden, not empty).
bool IsPlainName(const std::string& name);

// An optional number that must be above 0 (seconds, rates, sizes).
float PositiveNumber(const Engine::JsonField& object, const char* key, float fallback);
// An optional whole number that must not be negative (costs, rewards).
int NonNegativeInt(const Engine::JsonField& object, const char* key, int fallback);

}  // namespace Rooftop::Flow
