#pragma once
// Where a content document's text comes from: a resource under the content folder, a file, or
// text in hand; and what error messages call it.

#include <optional>
#include <string>

namespace Engine {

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

}  // namespace Engine
