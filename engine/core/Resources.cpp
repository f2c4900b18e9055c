/*
 * Maps paths to template objects in memory and reads text resources from a content folder on disk.
 * The folder is settled at construction, from the settings or by searching around the executable,
 * and LoadText checks each path before joining it to that folder. The static Resources calls
 * forward to the registry held as a service, so that service must exist before they are used.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Resource paths stay inside the content folder: no absolute paths, no "..", no backslashes.
bool IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Whole parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
        if (part == "..") return false;
    }
    return true;
}

// The installed content folder (see Resources.h).
std::string InstalledContentRoot() {
    std::error_code failure;
    // The error code keeps a missing /proc from throwing; the search then falls through to the
    // relative folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (!failure) {
        const std::filesystem::path dir = program.parent_path();
        // The first existing folder wins. For /opt/game/bin/app these are /opt/game/bin/content,
        // /opt/game/content and /opt/game/share/rooftop/content.
        for (const std::filesystem::path& candidate :
             {dir / "content", dir.parent_path() / "content", dir.parent_path() / "share" / "rooftop" / "content"}) {
            if (std::filesystem::is_directory(candidate, failure)) return candidate.string();
        }
    }
    return "content";  // the working folder's (the browser build's preloaded files)
}

}  // namespace

ResourceRegistry::ResourceRegistry(Runtime& runtime) : _contentRoot(runtime.settings().contentRoot) {
    if (_contentRoot.empty()) _contentRoot = InstalledContentRoot();
}

GameObject* ResourceRegistry::CreateTemplate(const std::string& path) {
    // The object is named after the last part of the path, but registered under all of it:
    // "Gui/Modal" makes an object named "Modal".
    auto slash = path.find_last_of('/');
    GameObject* root = Scene::Current().CreateTemplate(slash == std::string::npos ? path : path.substr(slash + 1));
    RegisterTemplate(path, root);
    return root;
}

void ResourceRegistry::RegisterTemplate(const std::string& path, GameObject* templateRoot) {
    if (!Scene::Current().IsTemplate(templateRoot)) {
        Debug::LogError("Resources: '" + path + "' must be registered with a template object");
        return;
    }
    _templates[path] = templateRoot;
}

GameObject* ResourceRegistry::LoadTemplate(const std::string& path) const {
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : it->second.Get();
}

std::optional<std::string> ResourceRegistry::LoadText(const std::string& path) const {
    if (!IsSafeResourcePath(path)) {
        Debug::LogError("Resources: refused the path '" + path + "' (it leaves the content folder)");
        return std::nullopt;
    }
    // The bare path is tried first, so a file "a" hides "a.json", which in turn hides "a.txt".
    for (const char* extension : {"", ".json", ".txt"}) {
        std::ifstream file(_contentRoot + "/" + path + extension, std::ios::binary);
        if (!file) continue;
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

GameObject* Resources::Load(const std::string& path) {
    return Registry().LoadTemplate(path);
}
std::optional<std::string> Resources::LoadText(const std::string& path) {
    return Registry().LoadText(path);
}
ResourceRegistry& Resources::Registry() {
    return Service<ResourceRegistry>();
}

}  // namespace Engine
