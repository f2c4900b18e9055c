#pragma once
// Reading content documents (clips, controllers, timelines, sound recipes, and the game's
// records, screens, settings, templates) from JSON text: the source, the field reader and the
// document entry points. The one JSON reader of the project: a document is parsed whole, then read
// field by field through `JsonField` (see JsonField.h for how complaints are named), or kept as a
// `ContentDocument` to be read later.

#include <functional>
#include <memory>
#include <string>

#include "engine/content/AssetSource.h"
#include "engine/content/JsonField.h"

namespace Engine {

// Parses `text` and hands the root to `read`. Broken syntax is reported with its line and column
// ("line 3, column 7: invalid JSON: ... expected ':'"), the same from every reader; comments are
// refused; a number beyond the range of a double is reported with its field. True when the text
// parsed and `read` reported nothing.
bool ReadAssetDocument(const std::string& text, AssetErrors& errors,
                       const std::function<void(const JsonField& root)>& read);
// The same with errors named by `source`'s label, all of them kept.
bool ReadAssetDocument(const std::string& text, const AssetSource& source,
                       const std::function<void(const JsonField& root)>& read);

// A parsed document kept for reading later (the record registry builds each record on first
// need). Its fields stay valid as long as the document lives.
class ContentDocument {
public:
    // Null, with broken syntax reported as ReadAssetDocument does, when `text` is not JSON.
    static std::shared_ptr<const ContentDocument> Parse(const std::string& text, AssetErrors& errors);
    ~ContentDocument();
    ContentDocument(const ContentDocument&) = delete;
    ContentDocument& operator=(const ContentDocument&) = delete;
    // The root, its complaints going to `errors`.
    JsonField Root(AssetErrors& errors) const;

private:
    ContentDocument();
    std::unique_ptr<nlohmann::json> _root;
};

// An asset of type T from JSON text through `T::FromJson(const JsonField& root, const AssetSource&)`;
// null when anything was reported.
template <class T>
std::shared_ptr<const T> ParseAsset(const std::string& text, const AssetSource& source) {
    std::shared_ptr<const T> asset;
    bool ok = ReadAssetDocument(text, source, [&](const JsonField& root) { asset = T::FromJson(root, source); });
    return ok ? asset : nullptr;
}

}  // namespace Engine
