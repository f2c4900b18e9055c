/*
 * Reads typed values out of a parsed JSON tree and words the complaints about bad ones. A
 * JsonField pairs a pointer into the tree with its path; stepping to a member or element makes a
 * new field with a longer path, and a null pointer when nothing is there. The typed readers check
 * presence, then kind, then range, and report failures through Fail or FailExpected to the
 * AssetErrors that the fields share. Reading then goes on with a substitute value, so the caller
 * must check ok() at the end. Fields own neither the tree nor the AssetErrors, and both must
 * outlive them.
 */
#include "engine/content/JsonField.h"

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kLongestQuote = 60;  // characters of a value an error message shows
constexpr int kDeepestQuote = 8;           // nesting levels shown before "..."

// Default stream formatting drops trailing zeros, so a bound of 240.0 reads "240"; it keeps six
// significant digits.
std::string Show(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Writes `value` into `out` until it holds `limit` characters, recursing at most kDeepestQuote
// levels (a value nested thousands deep must not use the stack up).
void AppendQuote(const Json& value, std::string& out, std::size_t limit, int depth) {
    // The limit is soft: a scalar is appended whole and brackets are still closed, so `out` can
    // end up longer. Running past the limit is also how Quote learns that it must cut.
    if (out.size() > limit) return;
    if (!value.is_structured()) {
        out += value.dump();
        return;
    }
    const bool array = value.is_array();
    out += array ? '[' : '{';
    // An empty container at the deepest level is still shown as [] or {}, since nothing in it is
    // left out.
    if (depth >= kDeepestQuote && !value.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            // Dumping the key as a JSON string quotes and escapes it. Arrays must skip this,
            // because nlohmann's iterator throws when asked for the key of an array element.
            if (!array) out += Json(it.key()).dump() + ':';
            AppendQuote(*it, out, limit, depth + 1);
        }
    }
    out += array ? ']' : '}';
}

// The value as an int64 when it is an integer that fits one.
std::optional<std::int64_t> AsInteger(const Json& value) {
    // True for signed and unsigned integers but not for floats, so 3.0 and 1e3 are refused even
    // though they are whole.
    if (!value.is_number_integer()) return std::nullopt;
    // The parser stores non-negative integers as unsigned. Without this check 9223372036854775808,
    // one past the int64 maximum, would convert to a negative number.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return value.get<std::int64_t>();
}

// "clips[2].fps" -> {"clips[2]", "fps"}; "frame" -> {"", "frame"}; "events[0]" stays whole.
std::pair<std::string, std::string> SplitLeaf(const std::string& field) {
    const std::size_t dot = field.rfind('.');
    if (dot == std::string::npos) return {std::string(), field};
    return {field.substr(0, dot), field.substr(dot + 1)};
}

// How a Sentence names a value: numbers as written, anything else by its kind ("a string").
std::string ShownKind(const Json* value) {
    if (!value) return "nothing";
    if (value->is_number()) return value->dump();
    const std::string kind = value->type_name();
    return (kind == "object" || kind == "array" ? "an " : "a ") + kind;
}

}  // namespace

void AssetErrors::Report(const std::string& field, const std::string& what) {
    // Dropping a later complaint does not affect ok(), which is already false by then.
    if (_keep == Keep::First && !_lines.empty()) return;
    std::string line = _source + ": ";
    if (field.empty()) {
        // The root has no parent or leaf to name, so it takes the Path wording under the other
        // phrasings too.
        line += what;
    } else if (_phrasing == Phrasing::Path || field == "(root)") {
        line += field + ": " + what;
    } else if (_phrasing == Phrasing::Subject) {
        line += field + " " + what;
    } else {
        auto [parent, leaf] = SplitLeaf(field);
        line += (parent.empty() ? std::string() : parent + ": ") + "field '" + leaf + "' " + what;
    }
    _lines.push_back(std::move(line));
    // Logs the stored copy, because `line` has been moved from.
    Debug::LogError(_lines.back());
}

void AssetErrors::ReportExpected(const std::string& field, const std::string& expected, const Json* got) {
    const std::string quoted = got ? JsonField::Quote(*got) : std::string("nothing");
    // This condition matches the one in Report, so that "expected ..." follows a colon while "must
    // be ..." follows the field's name.
    if (_phrasing == Phrasing::Path || field.empty() || field == "(root)") {
        Report(field, "expected " + expected + ", got " + quoted);
    } else if (_phrasing == Phrasing::Subject) {
        Report(field, "must be " + expected + ", got " + quoted);
    } else {
        Report(field, "must be " + expected + ", got " + ShownKind(got));
    }
}

bool JsonField::exists() const {
    // A null written in the document counts as missing here; present() tells the two apart.
    return _value != nullptr && !_value->is_null();
}
bool JsonField::isArray() const {
    return _value && _value->is_array();
}
bool JsonField::isObject() const {
    return _value && _value->is_object();
}
bool JsonField::isString() const {
    return _value && _value->is_string();
}
std::size_t JsonField::size() const {
    // nlohmann gives an object its member count and a scalar 1, so without the array check a loop
    // up to size() would run over values that have no elements.
    return isArray() ? _value->size() : 0;
}

// The path is built even when the member is missing, so that a later complaint can name it:
// "clips[2]" and "fps" give "clips[2].fps".
JsonField JsonField::operator[](const char* key) const {
    std::string path = _path.empty() ? std::string(key) : _path + "." + key;
    if (!isObject()) return {nullptr, path, *_errors};
    // Uses find because nlohmann's const operator[] is undefined for a key that is not there.
    auto it = _value->find(key);
    return {it == _value->end() ? nullptr : &*it, path, *_errors};
}

JsonField JsonField::At(std::size_t index) const {
    std::string path = _path + "[" + std::to_string(index) + "]";
    // size() is 0 for anything but an array, so this one test covers both a wrong kind and an
    // index past the end.
    return {index < size() ? &(*_value)[index] : nullptr, path, *_errors};
}

void JsonField::ForEachMember(const std::function<void(const std::string& key, const JsonField& value)>& visit) const {
    if (!isObject()) return;
    // Goes through operator[] so that each value handed to `visit` carries its own path.
    for (auto it = _value->begin(); it != _value->end(); ++it) visit(it.key(), (*this)[it.key().c_str()]);
}

std::string JsonField::Quote(const Json& value) {
    std::string text;
    AppendQuote(value, text, kLongestQuote, 0);
    // A long value shows its first 60 characters and then "...", 63 in all.
    if (text.size() > kLongestQuote) text = text.substr(0, kLongestQuote) + "...";
    return text;
}

std::string JsonField::Quote() const {
    return _value ? Quote(*_value) : "nothing";
}

bool JsonField::Fail(const std::string& what) const {
    // An empty field means "no field" to Report, so the root needs a name of its own here.
    _errors->Report(_path.empty() ? "(root)" : _path, what);
    return false;
}

bool JsonField::FailExpected(const std::string& expected) const {
    _errors->ReportExpected(_path.empty() ? "(root)" : _path, expected, _value);
    return false;
}

bool JsonField::ExpectObject() const {
    return isObject() || FailExpected("an object");
}

bool JsonField::ExpectOnly(std::initializer_list<const char*> known) const {
    return ExpectOnly(known.begin(), known.size());
}

bool JsonField::ExpectOnly(const std::vector<const char*>& known) const {
    return ExpectOnly(known.data(), known.size());
}

bool JsonField::ExpectOnly(const char* const* known, std::size_t count) const {
    // A value of another kind passes without complaint; ExpectObject is the check that reports it.
    if (!isObject()) return true;
    bool clean = true;
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        const std::string& key = it.key();
        bool allowed = key == "about";
        for (std::size_t i = 0; i < count; ++i) allowed = allowed || key == known[i];
        if (allowed) continue;
        std::string list;
        for (std::size_t i = 0; i < count; ++i) list += (list.empty() ? "" : ", ") + std::string(known[i]);
        // Worded to fit what Report puts in front: "fps: unknown field" or "field 'fps' is not a
        // known field".
        const char* verdict =
            _errors->phrasing() == AssetErrors::Phrasing::Path ? "unknown field" : "is not a known field";
        // Fail returns false, which marks the object as not clean, and the loop goes on so that
        // the remaining unknown members are reported too.
        clean = (*this)[key.c_str()].Fail(std::string(verdict) + " (expected " + list + ")");
    }
    return clean;
}

float JsonField::AsNumber(float fallback) const {
    return CheckedNumber().value_or(fallback);
}

std::optional<float> JsonField::CheckedNumber() const {
    // Absence gets its own message, so an author can tell a forgotten field from one of the wrong
    // type.
    if (!exists()) return FailWith("is required (expected a number)", std::optional<float>());
    if (!_value->is_number()) return ExpectedOr("a number", std::optional<float>());
    // Checked before narrowing: a double beyond the float range would become infinite.
    const double v = _value->get<double>();
    // The negated comparison also catches NaN, for which `<=` is false. A value such as 1e39 fits
    // a double but is refused here.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
        return ExpectedOr("a number within the range of a float", std::optional<float>());
    return static_cast<float>(v);
}

int JsonField::AsInt(int fallback) const {
    if (!exists()) return FailWith("is required (expected an integer)", fallback);
    const std::optional<std::int64_t> integer = AsInteger(*_value);
    // The range is tested while the value is still 64 bits wide: 3000000000 is reported rather
    // than wrapped into a negative int.
    if (!integer || *integer < INT_MIN || *integer > INT_MAX) return ExpectedOr("an integer", fallback);
    return static_cast<int>(*integer);
}

bool JsonField::AsBool(bool fallback) const {
    if (!exists()) return FailWith("is required (expected true or false)", fallback);
    if (!_value->is_boolean()) return ExpectedOr("true or false", fallback);
    return _value->get<bool>();
}

std::string JsonField::AsString(const std::string& fallback) const {
    if (!exists()) return FailWith("is required (expected a string)", fallback);
    if (!_value->is_string()) return ExpectedOr("a string", fallback);
    return _value->get<std::string>();
}

Vector3 JsonField::AsVector3(Vector3 fallback) const {
    // A missing value, another kind and a wrong length all have a size other than 3 and share this
    // complaint.
    if (size() != 3) return FailWith("expected [x, y, z]", fallback);
    // A bad component is reported under its own index and reads as 0; `fallback` is not used for
    // it.
    return {At(0).AsNumber(), At(1).AsNumber(), At(2).AsNumber()};
}

// Returns the field even after reporting it as absent, so callers must still test exists() before
// using its value.
JsonField JsonField::Member(const char* key, bool required, const char* expected) const {
    JsonField f = (*this)[key];
    if (required && !f.exists()) f.Fail(std::string("is required (expected ") + expected + ")");
    return f;
}

float JsonField::Number(const char* key, float fallback) const {
    JsonField f = (*this)[key];
    // An absent member gives the fallback silently, while one of the wrong type gives the same
    // fallback with a complaint. Int, Bool and String work alike.
    return f.exists() ? f.AsNumber(fallback) : fallback;
}

float JsonField::RequiredNumber(const char* key) const {
    // AsNumber does the reporting; a missing or bad value then reads as 0.
    return (*this)[key].AsNumber();
}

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

std::string JsonField::RequiredString(const char* key) const {
    return (*this)[key].AsString();
}

JsonField JsonField::RequiredArray(const char* key) const {
    JsonField f = Member(key, true, "an array");
    // Member has already reported an absent array, so testing exists() avoids a second complaint.
    // A value of another kind is returned as it is, and its size() of 0 keeps index loops from
    // running.
    if (f.exists() && !f.isArray()) f.FailExpected("an array");
    return f;
}

JsonField JsonField::OptionalArray(const char* key) const {
    JsonField f = (*this)[key];
    if (f.exists() && !f.isArray()) f.FailExpected("an array");
    return f;
}

JsonField JsonField::OptionalObject(const char* key) const {
    JsonField f = (*this)[key];
    // Swaps the wrong value for an absent one but keeps its path, so that reading its members does
    // not pile further type complaints on the first.
    if (f.exists() && !f.ExpectObject()) return {nullptr, f._path, *_errors};
    return f;
}

// Reads through _value without a null check, so callers must have seen exists() return true.
std::optional<double> JsonField::Ranged(double min, double max) const {
    // A float member is a double here: nothing narrows, so the bounds are the whole check.
    if (_value->is_number() && _value->get<double>() >= min && _value->get<double>() <= max)
        return _value->get<double>();
    FailExpected("a number from " + Show(min) + " to " + Show(max));
    return std::nullopt;
}

double JsonField::NumberIn(const char* key, double fallback, double min, double max) const {
    // The fallback stands in for both an absent and an out-of-range member, and is not itself
    // checked against the bounds.
    return OptionalNumberIn(key, min, max).value_or(fallback);
}

double JsonField::RequiredNumberIn(const char* key, double min, double max) const {
    JsonField f = Member(key, true, "a number");
    // A missing or bad member reads as `min`, which keeps the result within the bounds; the
    // complaint has already made ok() false.
    return f.exists() ? f.Ranged(min, max).value_or(min) : min;
}

std::optional<double> JsonField::OptionalNumberIn(const char* key, double min, double max) const {
    JsonField f = (*this)[key];
    return f.exists() ? f.Ranged(min, max) : std::nullopt;
}

// Needs a non-null _value, as Ranged does. Bounds are printed with to_string because Show would
// round large ones.
std::optional<std::int64_t> JsonField::RangedInteger(std::int64_t min, std::int64_t max) const {
    const std::optional<std::int64_t> integer = AsInteger(*_value);
    if (integer && *integer >= min && *integer <= max) return integer;
    FailExpected("a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
}

std::int64_t JsonField::IntegerIn(const char* key, std::int64_t fallback, std::int64_t min, std::int64_t max) const {
    JsonField f = (*this)[key];
    return f.exists() ? f.RangedInteger(min, max).value_or(fallback) : fallback;
}

std::int64_t JsonField::RequiredIntegerIn(const char* key, std::int64_t min, std::int64_t max) const {
    JsonField f = Member(key, true, "a whole number");
    // Falls back to `min` as RequiredNumberIn does, for an absent member as well as a refused one.
    return f.exists() ? f.RangedInteger(min, max).value_or(min) : min;
}

// The result is an index into `names`, which Choose fills in the order of its options and then
// uses to pick the matching value. Any negative result makes Choose return its fallback.
int JsonField::ChoiceIndex(const char* key, const std::vector<const char*>& names, bool required) const {
    JsonField f = Member(key, required, "a name");
    if (!f.exists()) return -1;
    // get_ref throws on a value that is not a string, so other kinds skip the search and go on to
    // the complaint below.
    if (f.isString()) {
        const std::string& text = f._value->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The match is exact, including case, and the first of two equal names wins.
            if (text == names[i]) return static_cast<int>(i);
        }
    }
    std::string expected;
    // Builds the quoted list of allowed names: `loop` and `once` would read "loop", "once".
    for (const char* name : names) expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    f.FailExpected("one of " + expected);
    return -1;
}

}  // namespace Engine
