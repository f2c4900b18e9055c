/*
 * Answers for a source by its kind: its label, cache key, text and neighbours. Resource text comes
 * from Resources::LoadText and file text from disk; a text source has nothing to load. A failed
 * read is logged under the label and gives nullopt.
 */
#include "engine/content/AssetSource.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {

// Keeps the trailing slash so that a name can be appended directly: "animation/humanoid" gives
// "animation/", "humanoid" gives "".
std::string Folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string AssetSource::Label() const {
    switch (kind) {
        case Kind::Resource:
            return "content/" + path;
        case Kind::File:
        case Kind::Text:
            return path;
    }
    return path;
}

std::string AssetSource::CacheKey() const {
    // The prefix keeps a file and a resource with the same path from sharing a key.
    return (kind == Kind::File ? "file:" : kind == Kind::Resource ? "resource:" : "text:") + path;
}

std::optional<std::string> AssetSource::ReadText() const {
    if (kind == Kind::Resource) {
        auto text = Resources::LoadText(path);
        if (!text) Debug::LogError(Label() + ": no such content resource");
        return text;
    }
    if (kind == Kind::File) {
        // The first name that opens wins, so an exact match hides the same name with .json.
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
        // Compares whole parts: "a/../b" is refused, "a..b" passes.
        if (part == "..") return std::nullopt;
    }
    Kind siblingKind = kind == Kind::File ? Kind::File : Kind::Resource;
    // A text's path is a label, not a place, so it adds no folder.
    return AssetSource{siblingKind, kind == Kind::Text ? relative : Folder(path) + relative};
}

}  // namespace Engine
