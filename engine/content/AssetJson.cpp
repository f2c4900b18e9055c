#include "engine/content/AssetJson.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kLongestToken = 40;  // characters of a bad number an error message shows

// Builds the document like nlohmann's own parser while keeping the path to the value being read,
// so that a failure inside the text (a number beyond the range of a double) names its field.
class DocumentBuilder {
public:
    // The false turns off throwing in the DOM builder, so failures arrive through parse_error and
    // the return values.
    explicit DocumentBuilder(Json& root) : _dom(root, false) {}

    bool null() { return Value(_dom.null()); }
    bool boolean(bool v) { return Value(_dom.boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Value(_dom.number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(_dom.number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const std::string& s) { return Value(_dom.number_float(v, s)); }
    bool string(std::string& v) { return Value(_dom.string(v)); }
    bool binary(Json::binary_t& v) { return Value(_dom.binary(v)); }
    bool start_object(std::size_t n) {
        _levels.push_back({false, 0, {}});
        return _dom.start_object(n);
    }
    bool key(std::string& k) {
        _levels.back().key = k;
        return _dom.key(k);
    }
    bool end_object() {
        // The finished level goes first, so that Value advances the index of the array around it
        // and not that of the container just closed.
        _levels.pop_back();
        return Value(_dom.end_object());
    }
    bool start_array(std::size_t n) {
        _levels.push_back({true, 0, {}});
        return _dom.start_array(n);
    }
    bool end_array() {
        _levels.pop_back();
        return Value(_dom.end_array());
    }
    template <class Exception>
    bool parse_error(std::size_t byte, const std::string& token, const Exception& error) {
        _failure = Failure{byte, token, error.id, error.what(), Path()};
        return false;
    }

    struct Failure {
        std::size_t byte;
        std::string token;
        int id;
        std::string what;
        std::string path;  // of the value being read
    };
    const std::optional<Failure>& failure() const { return _failure; }

private:
    // One open container. Arrays use `index` and objects use `key`; the other member stays at its
    // initial value.
    struct Level {
        bool array;
        std::size_t index;  // of the element being read
        std::string key;    // of the member being read
    };

    bool Value(bool ok) {
        if (!_levels.empty() && _levels.back().array) ++_levels.back().index;
        return ok;
    }
    std::string Path() const {
        std::string path;
        for (const Level& level : _levels) {
            if (level.array)
                path += "[" + std::to_string(level.index) + "]";
            else
                path += (path.empty() ? "" : ".") + level.key;
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    std::vector<Level> _levels;
    std::optional<Failure> _failure;
};

constexpr int kNumberOverflow = 406;  // nlohmann's out_of_range id for a number no double holds

// Broken syntax, worded alike by every reader: "line 3, column 7: invalid JSON: syntax error while
// parsing object separator - unexpected '['; expected ':'". nlohmann's message says where; what
// follows is what was expected.
void ReportSyntax(const std::string& message, AssetErrors& errors) {
    std::string what = message;
    std::string where;
    const std::size_t at = what.find(" at line ");
    const std::size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos) {
        where = what.substr(at + 4, colon - at - 4) + ": ";
        what = what.substr(colon + 2);
    } else if (const std::size_t bracket = what.find("] "); bracket != std::string::npos) {
        what = what.substr(bracket + 2);  // the library's "[json.exception...]" tag says nothing to an author
    }
    errors.Report("", where + "invalid JSON: " + what);
}

void ReportFailure(const DocumentBuilder::Failure& failure, AssetErrors& errors) {
    if (failure.id == kNumberOverflow) {
        std::string token = failure.token.substr(0, kLongestToken);
        if (token.size() < failure.token.size()) token += "...";
        errors.Report(failure.path.empty() ? "(root)" : failure.path,
                      "a number beyond the range of a double (" + token + ")");
        return;
    }
    ReportSyntax(failure.what, errors);
}

// Parses `text` into `document` (comments are refused: no shipped content has any). False, with
// the fault reported, when the text is not JSON.
bool Parse(const std::string& text, AssetErrors& errors, Json& document) {
    DocumentBuilder builder(document);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text, &builder);
    } catch (const Json::exception& e) {
        ReportSyntax(e.what(), errors);
        return false;
    }
    if (parsed) return true;
    if (builder.failure())
        ReportFailure(*builder.failure(), errors);
    else
        errors.Report("", "invalid JSON");
    return false;
}

}  // namespace

bool ReadAssetDocument(const std::string& text, AssetErrors& errors,
                       const std::function<void(const JsonField& root)>& read) {
    Json document;
    if (!Parse(text, errors, document)) return false;
    read(JsonField(&document, "", errors));
    return errors.ok();
}

ContentDocument::ContentDocument() : _root(std::make_unique<Json>()) {}
ContentDocument::~ContentDocument() = default;

std::shared_ptr<const ContentDocument> ContentDocument::Parse(const std::string& text, AssetErrors& errors) {
    std::shared_ptr<ContentDocument> document(new ContentDocument());
    if (!Engine::Parse(text, errors, *document->_root)) return nullptr;
    return document;
}

JsonField ContentDocument::Root(AssetErrors& errors) const {
    return JsonField(_root.get(), "", errors);
}

bool ReadAssetDocument(const std::string& text, const AssetSource& source,
                       const std::function<void(const JsonField& root)>& read) {
    AssetErrors errors(source.Label());
    return ReadAssetDocument(text, errors, read);
}

}  // namespace Engine
