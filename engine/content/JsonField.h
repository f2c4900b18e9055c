#pragma once
// One value of a content document with its path from the root, and the errors of one load.
// Every complaint names the source and the field, e.g.
//   "content/animation/humanoid.json: clips[2].bones[0].euler[1]: expected [time, x, y, z]".
// Readers never throw: a bad value is reported, a fallback is returned, and the caller drops the
// asset when `AssetErrors::ok()` is false at the end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace Engine {

// Collects the errors of one load; each kept one is logged at once.
class AssetErrors {
public:
    // All: every complaint is kept. First: only the first (for readers whose later fields mean
    // little once an earlier one failed); later ones are dropped.
    enum class Keep { All, First };

    // Path: "<source>: clips[2].fps: expected a number from 1 to 240, got 0" (content documents).
    // Sentence: "<source>: clips[2]: field 'fps' must be a number from 1 to 240, got 0", with
    // strings and objects shown by their kind (line-per-record files such as input journals).
    // Subject: "<source>: keys[0].time is missing", the field's path as the subject of the
    // complaint (readers whose complaints were always worded so, such as curves).
    enum class Phrasing { Path, Sentence, Subject };

    explicit AssetErrors(std::string source, Keep keep = Keep::All, Phrasing phrasing = Phrasing::Path)
        : _source(std::move(source)), _keep(keep), _phrasing(phrasing) {}
    void Report(const std::string& field, const std::string& what);
    // Reports a value that is not `expected` ("a whole number from 0 to 3"); `got` may be null.
    void ReportExpected(const std::string& field, const std::string& expected, const nlohmann::json* got);
    Phrasing phrasing() const { return _phrasing; }
    bool ok() const { return _lines.empty(); }
    int count() const { return static_cast<int>(_lines.size()); }
    const std::string& source() const { return _source; }
    // Every kept complaint as its logged line ("<source>: <field>: <what>"), so that a content
    // check can list them.
    const std::vector<std::string>& lines() const { return _lines; }

private:
    std::string _source;
    Keep _keep;
    Phrasing _phrasing;
    std::vector<std::string> _lines;
};

// One value of a document with its path from the root. A missing member reads as absent: the
// optional readers then give their fallback, the required ones report it.
class JsonField {
public:
    JsonField(const nlohmann::json* value, std::string path, AssetErrors& errors)
        : _value(value), _path(std::move(path)), _errors(&errors) {}

    bool exists() const;
    // Written in the document, even as null (which exists() reads as absent): for readers that
    // refuse a null where a value may be left out.
    bool present() const { return _value != nullptr; }
    bool isArray() const;
    bool isObject() const;
    bool isString() const;
    std::size_t size() const;  // elements of an array, else 0
    const std::string& path() const { return _path; }
    const nlohmann::json* value() const { return _value; }
    AssetErrors& errors() const { return *_errors; }

    JsonField operator[](const char* key) const;
    JsonField At(std::size_t index) const;
    // Each member of an object in key order, with its name (nothing for another kind of value).
    void ForEachMember(const std::function<void(const std::string& key, const JsonField& value)>& visit) const;

    // A value as errors quote it: its JSON, cut short when long or deeply nested.
    static std::string Quote(const nlohmann::json& value);
    std::string Quote() const;

    // Reports `what` against this field ("(root)" for the document); returns false so that
    // callers can `return Fail(...)`.
    bool Fail(const std::string& what) const;
    // Reports that this value is not `expected` ("a finite screen position"), showing what it is.
    bool FailExpected(const std::string& expected) const;
    // True for an object; anything else is reported ("expected an object, got 5").
    bool ExpectObject() const;
    // Reports every member of this object not named in `known` (a misspelt field would otherwise
    // be ignored silently). "about" is always allowed: it is how content carries comments.
    // False when one was reported.
    bool ExpectOnly(std::initializer_list<const char*> known) const;
    bool ExpectOnly(const std::vector<const char*>& known) const;

    // This value read as a type (reported when it is absent or of another type). Numbers must
    // fit a float; integers an int.
    float AsNumber(float fallback = 0.0f) const;
    // As AsNumber, but nothing once reported, for readers that give up rather than fall back.
    std::optional<float> CheckedNumber() const;
    int AsInt(int fallback = 0) const;
    bool AsBool(bool fallback = false) const;
    std::string AsString(const std::string& fallback = {}) const;
    Vector3 AsVector3(Vector3 fallback = Vector3(0.0f)) const;  // [x, y, z]

    // Members: optional ones give the fallback when absent, required ones report the absence.
    float Number(const char* key, float fallback) const;
    float RequiredNumber(const char* key) const;
    int Int(const char* key, int fallback) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key, const std::string& fallback) const;
    std::string RequiredString(const char* key) const;
    // A required array member (an absent or non-array member is reported and reads as empty).
    JsonField RequiredArray(const char* key) const;
    // An optional array member: absent reads as an empty array, another type is reported.
    JsonField OptionalArray(const char* key) const;
    // An optional object member: absent reads as absent, another type is reported (and reads as absent).
    JsonField OptionalObject(const char* key) const;

    // Members within [min, max] (bounds included); out of range is reported with the bounds.
    double NumberIn(const char* key, double fallback, double min, double max) const;
    double RequiredNumberIn(const char* key, double min, double max) const;
    std::optional<double> OptionalNumberIn(const char* key, double min, double max) const;
    std::int64_t IntegerIn(const char* key, std::int64_t fallback, std::int64_t min, std::int64_t max) const;
    std::int64_t RequiredIntegerIn(const char* key, std::int64_t min, std::int64_t max) const;

    // A member that names one of `options`, read as its value; absent optional ones give the
    // fallback, anything else is reported with the names allowed.
    template <class T>
    T Choice(const char* key, T fallback,
             std::initializer_list<std::pair<const char*, std::type_identity_t<T>>> options) const {
        return Choose(key, fallback, options, false);
    }
    template <class T>
    T RequiredChoice(const char* key, T fallback,
                     std::initializer_list<std::pair<const char*, std::type_identity_t<T>>> options) const {
        return Choose(key, fallback, options, true);
    }

private:
    template <class T>
    T FailWith(const std::string& what, T fallback) const {
        Fail(what);
        return fallback;
    }
    template <class T>
    T ExpectedOr(const std::string& expected, T fallback) const {
        FailExpected(expected);
        return fallback;
    }
    template <class T>
    T Choose(const char* key, T fallback, std::initializer_list<std::pair<const char*, T>> options,
             bool required) const {
        std::vector<const char*> names;
        for (const auto& option : options) names.push_back(option.first);
        const int chosen = ChoiceIndex(key, names, required);
        return chosen < 0 ? fallback : (options.begin() + chosen)->second;
    }
    // The index in `names` of the string under `key`; -1 when absent or reported.
    int ChoiceIndex(const char* key, const std::vector<const char*>& names, bool required) const;
    bool ExpectOnly(const char* const* known, std::size_t count) const;
    // The member under `key`, reporting it when it is required and absent.
    JsonField Member(const char* key, bool required, const char* expected) const;
    std::optional<double> Ranged(double min, double max) const;
    std::optional<std::int64_t> RangedInteger(std::int64_t min, std::int64_t max) const;

    const nlohmann::json* _value;
    std::string _path;
    AssetErrors* _errors;
};

}  // namespace Engine
