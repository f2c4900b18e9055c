/*
 * Hands out windows by class: a live kept instance is woken and returned, otherwise the template
 * is loaded and cloned, and the clone is remembered under the class's id when its controller asks
 * to be kept.
 */
#include "gui/factory/GuiFactory.h"

#include "common/log/BrimlowLog.h"
#include "engine/core/Scene.h"
#include "gui/pool/PoolableUtils.h"
#include "gui/templates/GuiTemplateReader.h"

namespace Brimlow::Gui::Factory {

Engine::GameObject* GuiFactory::Instantiate(const std::string& path) {
    Engine::GameObject* templateRoot = Templates::GuiTemplateReader::LoadOrBuild(path);
    if (!templateRoot) {
        Utils::BrimlowLog::LogErrorFormat("Couldn't get resource {0}", path);
        return nullptr;
    }
    return Engine::Instantiate(templateRoot);
}

Engine::GameObject* GuiFactory::CreateGuiObject(const GuiType& guiType) {
    auto kept = _reusingObjects.find(guiType.Id);
    if (kept != _reusingObjects.end()) {
        if (Engine::GameObject* window = kept->second.Get()) {
            window->SetActive(true);
            GuiPool::PoolableUtils::NotifySpawn(window);
            return window;
        }
        _reusingObjects.erase(kept);  // destroyed from outside: make a new one
    }
    Engine::GameObject* window = Instantiate(TemplatePath(guiType));
    if (!window) return nullptr;
    auto* controller = window->GetComponent<Controllers::GuiControllerBase>();
    // The flag is read from the first controller found on the new clone. From then on each request
    // for this class gets this same window, even while it is still open.
    if (controller && controller->DontDestroyWhenClose()) _reusingObjects[guiType.Id] = window;
    return window;
}

Engine::GameObject* GuiFactory::CreateModalObject() {
    return Instantiate(kModalPath);
}

}  // namespace Brimlow::Gui::Factory
