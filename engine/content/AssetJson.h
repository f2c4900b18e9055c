#pragma once
// Reading engine assets (clips, controllers, timelines) from JSON text. Every complaint names
// the source (a file path or a content resource) and the field, e.g.
//   "content/animation/humanoid.json: clips[2].bones[0].euler[1]: expected [time, x, y, z]".
// Readers never throw: a bad value is reported, a fallback is returned, and the caller drops the
// asset when `AssetErrors::ok()` is false at the end.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace Engine {

// Where an asset's text comes from: a resource under the content folder, a file, or text in hand.
struct AssetSource {
    enum class Kind { Resource, File, Text };
    Kind kind = Kind::Text;
    std::string path;  // resource path ("animation/humanoid"), file path, or a label for text

    static AssetSource Resource(std::string path) { return {Kind::Resource, std::move(path)}; }
    static AssetSource File(std::string path) { return {Kind::File, std::move(path)}; }
    static AssetSource Text(std::string label) { return {Kind::Text, std::move(label)}; }

    // What error messages call it: the file path, "content/<resource>" or the text's label.
    std::string Label() const;
    // A key for caches: kind and path.
    std::string CacheKey() const;
    // The text (a file is tried as given, then with .json and .txt); logs and answers nothing when missing.
    std::optional<std::string> ReadText() const;
    // Another asset in the same folder or below it (for references between assets); text sources
    // resolve as resources. Nothing for a name that would leave the folder (absolute, "..", '\\').
    std::optional<AssetSource> Sibling(const std::string& relative) const;
};

// Collects the errors of one load; each is logged at once.
class AssetErrors {
public:
    explicit AssetErrors(std::string source) : _source(std::move(source)) {}
    void Report(const std::string& field, const std::string& what);
    bool ok() const { return _count == 0; }
    int count() const { return _count; }
    const std::string& source() const { return _source; }

private:
    std::string _source;
    int _count = 0;
};


// One value of a document with its path from the root. A missing member reads as absent: the
// optional readers then give their fallback, the required ones report it.
class JsonField {
public:
    JsonField(const nlohmann::json* value, std::string path, AssetErrors& errors)
        : _value(value), _path(std::move(path)), _errors(&errors) {}

    bool exists() const;
    bool isArray() const;
    bool isObject() const;
    bool isString() const;
    std::size_t size() const;  // elements of an array, else 0
    const std::string& path() const { return _path; }
    const nlohmann::json* value() const { return _value; }
    AssetErrors& errors() const { return *_errors; }

    JsonField operator[](const char* key) const;
    JsonField At(std::size_t index) const;

    // Reports every member of this object not named in `known` (a misspelt field would otherwise
    // be ignored silently). "about" is always allowed: it is how content carries comments.
    void ExpectOnly(std::initializer_list<const char*> known) const;

    // Reports `what` against this field; returns false so that callers can `return Fail(...)`.
    bool Fail(const std::string& what) const;

    // This value read as a type (reported when it is absent or of another type).
    float AsNumber(float fallback = 0.0f) const;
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

private:
    template <class T>
    T FailWith(const std::string& what, T fallback) const {
        Fail(what);
        return fallback;
    }

    const nlohmann::json* _value;
    std::string _path;
    AssetErrors* _errors;
};

// Parses `text` (a syntax error is reported with its line and column) and hands the root to
// `read`. True when the text parsed and `read` reported nothing.
bool ReadAssetDocument(const std::string& text, const AssetSource& source,
                       const std::function<void(const JsonField& root)>& read);

// An asset of type T from JSON text through `T::FromJson(const JsonField& root, const AssetSource&)`;
// null when anything was reported.
template <class T>
std::shared_ptr<const T> ParseAsset(const std::string& text, const AssetSource& source) {
    std::shared_ptr<const T> asset;
    bool ok = ReadAssetDocument(text, source, [&](const JsonField& root) { asset = T::FromJson(root, source); });
    return ok ? asset : nullptr;
}

}  // namespace Engine
