#include "engine/content/AssetJson.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

const char* TypeName(const Json& value) { return value.type_name(); }

std::string Folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// ---- AssetSource -----------------------------------------------------------------------------

std::string AssetSource::Label() const {
    switch (kind) {
        case Kind::Resource: return "content/" + path;
        case Kind::File:
        case Kind::Text: return path;
    }
    return path;
}

std::string AssetSource::CacheKey() const {
    return (kind == Kind::File ? "file:" : kind == Kind::Resource ? "resource:" : "text:") + path;
}

std::optional<std::string> AssetSource::ReadText() const {
    if (kind == Kind::Resource) {
        auto text = Resources::LoadText(path);
        if (!text) Debug::LogError(Label() + ": no such content resource");
        return text;
    }
    if (kind == Kind::File) {
        for (const char* extension : {"", ".json", ".txt"}) {
            std::ifstream file(path + extension, std::ios::binary);
            if (!file) continue;
            std::ostringstream text;
            text << file.rdbuf();
            return text.str();
        }
        Debug::LogError(Label() + ": the file cannot be read");
        return std::nullopt;
    }
    Debug::LogError(Label() + ": text assets have no file to read");
    return std::nullopt;
}

std::optional<AssetSource> AssetSource::Sibling(const std::string& relative) const {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos) return std::nullopt;
    std::stringstream parts(relative);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part == "..") return std::nullopt;
    }
    Kind siblingKind = kind == Kind::File ? Kind::File : Kind::Resource;
    return AssetSource{siblingKind, kind == Kind::Text ? relative : Folder(path) + relative};
}

// ---- errors and parsing ----------------------------------------------------------------------

void AssetErrors::Report(const std::string& field, const std::string& what) {
    ++_count;
    Debug::LogError(_source + ": " + (field.empty() ? std::string() : field + ": ") + what);
}

bool ReadAssetDocument(const std::string& text, const AssetSource& source,
                       const std::function<void(const JsonField& root)>& read) {
    AssetErrors errors(source.Label());
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // nlohmann's message already says where ("parse error at line 3, column 7: ...").
        std::string what = e.what();
        auto at = what.find("parse error");
        errors.Report("", "invalid JSON: " + (at == std::string::npos ? what : what.substr(at)));
        return false;
    }
    read(JsonField(&document, "", errors));
    return errors.ok();
}

// ---- JsonField -------------------------------------------------------------------------------

bool JsonField::exists() const { return _value != nullptr && !_value->is_null(); }
bool JsonField::isArray() const { return _value && _value->is_array(); }
bool JsonField::isObject() const { return _value && _value->is_object(); }
bool JsonField::isString() const { return _value && _value->is_string(); }
std::size_t JsonField::size() const { return isArray() ? _value->size() : 0; }

JsonField JsonField::operator[](const char* key) const {
    std::string path = _path.empty() ? std::string(key) : _path + "." + key;
    if (!isObject()) return {nullptr, path, *_errors};
    auto it = _value->find(key);
    return {it == _value->end() ? nullptr : &*it, path, *_errors};
}

JsonField JsonField::At(std::size_t index) const {
    std::string path = _path + "[" + std::to_string(index) + "]";
    return {index < size() ? &(*_value)[index] : nullptr, path, *_errors};
}

void JsonField::ExpectOnly(std::initializer_list<const char*> known) const {
    if (!isObject()) return;
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        const std::string& key = it.key();
        bool allowed = key == "about";
        for (const char* k : known) allowed = allowed || key == k;
        if (allowed) continue;
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        (*this)[key.c_str()].Fail("unknown field (expected " + list + ")");
    }
}

bool JsonField::Fail(const std::string& what) const {
    _errors->Report(_path, what);
    return false;
}

float JsonField::AsNumber(float fallback) const {
    if (!exists()) return FailWith("missing (expected a number)", fallback);
    if (!_value->is_number()) return FailWith(std::string("expected a number, found ") + TypeName(*_value), fallback);
    double v = _value->get<double>();
    if (!std::isfinite(v)) return FailWith("expected a finite number", fallback);
    return static_cast<float>(v);
}

int JsonField::AsInt(int fallback) const {
    if (!exists()) return FailWith("missing (expected an integer)", fallback);
    if (!_value->is_number_integer()) return FailWith(std::string("expected an integer, found ") + TypeName(*_value), fallback);
    return _value->get<int>();
}

bool JsonField::AsBool(bool fallback) const {
    if (!exists()) return FailWith("missing (expected true or false)", fallback);
    if (!_value->is_boolean()) return FailWith(std::string("expected true or false, found ") + TypeName(*_value), fallback);
    return _value->get<bool>();
}

std::string JsonField::AsString(const std::string& fallback) const {
    if (!exists()) return FailWith("missing (expected a string)", fallback);
    if (!_value->is_string()) return FailWith(std::string("expected a string, found ") + TypeName(*_value), fallback);
    return _value->get<std::string>();
}

Vector3 JsonField::AsVector3(Vector3 fallback) const {
    if (size() != 3) return FailWith("expected [x, y, z]", fallback);
    return {At(0).AsNumber(), At(1).AsNumber(), At(2).AsNumber()};
}

float JsonField::Number(const char* key, float fallback) const {
    JsonField f = (*this)[key];
    return f.exists() ? f.AsNumber(fallback) : fallback;
}

float JsonField::RequiredNumber(const char* key) const { return (*this)[key].AsNumber(); }

int JsonField::Int(const char* key, int fallback) const {
    JsonField f = (*this)[key];
    return f.exists() ? f.AsInt(fallback) : fallback;
}

bool JsonField::Bool(const char* key, bool fallback) const {
    JsonField f = (*this)[key];
    return f.exists() ? f.AsBool(fallback) : fallback;
}

std::string JsonField::String(const char* key, const std::string& fallback) const {
    JsonField f = (*this)[key];
    return f.exists() ? f.AsString(fallback) : fallback;
}

std::string JsonField::RequiredString(const char* key) const { return (*this)[key].AsString(); }

JsonField JsonField::RequiredArray(const char* key) const {
    JsonField f = (*this)[key];
    if (!f.isArray()) f.Fail(f.exists() ? std::string("expected an array, found ") + TypeName(*f._value) : "missing (expected an array)");
    return f;
}

JsonField JsonField::OptionalArray(const char* key) const {
    JsonField f = (*this)[key];
    if (f.exists() && !f.isArray()) f.Fail(std::string("expected an array, found ") + TypeName(*f._value));
    return f;
}

}  // namespace Engine
