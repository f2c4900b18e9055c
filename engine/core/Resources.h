#pragma once
// The resource registry: templates registered by path (the app builds them from content), and
// text resources read from the content folder. Paths use '/' and no extension
// ("Gui/Modal", "graphicsSettings"); a text resource is found as <path>, <path>.json or <path>.txt.
// The content folder is RuntimeSettings::contentRoot, else the installed one: content/ beside the
// program, one folder up (the build tree links it there) or ../share/rooftop/content.

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Runtime;

class ResourceRegistry {
public:
    explicit ResourceRegistry(Runtime& runtime);

    // Makes `name` a new empty template registered under `path` (replacing an earlier one).
    GameObject* CreateTemplate(const std::string& path);
    // Registers an existing template (made with Scene::CreateTemplate) under `path`.
    void RegisterTemplate(const std::string& path, GameObject* templateRoot);
    GameObject* LoadTemplate(const std::string& path) const;
    // The text of a resource under the content root; nothing (and an error) when missing.
    std::optional<std::string> LoadText(const std::string& path) const;
    void SetContentRoot(std::string folder) { _contentRoot = std::move(folder); }
    const std::string& contentRoot() const { return _contentRoot; }

private:
    std::unordered_map<std::string, Ref<GameObject>> _templates;
    std::string _contentRoot;
};

class Resources {
public:
    // Null (without a log line: callers decide) when no template has this path.
    static GameObject* Load(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
    static ResourceRegistry& Registry();
};

}  // namespace Engine
