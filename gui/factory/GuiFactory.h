#pragma once
// Turns a controller class into a window: the kept instance of a reusable window, or a new
// instance of the template "Gui/" + the class name (built from content/Gui/ on first use).
// The factory never destroys anything; a kept instance stays for the factory's lifetime.

#include <string>
#include <unordered_map>

#include "gui/factory/GuiType.h"

namespace Brimlow::Gui::Factory {

class GuiFactory {
public:
    static constexpr const char* kPathPrefix = "Gui/";
    static constexpr const char* kModalPath = "Gui/Modal";

    // Null, with the error "Couldn't get resource {path}", when there is no such template.
    Engine::GameObject* CreateGuiObject(const GuiType& guiType);
    template <class T>
    Engine::GameObject* CreateGuiObject() {
        return CreateGuiObject(GuiType::Of<T>());
    }
    Engine::GameObject* CreateModalObject();

    static std::string TemplatePath(const GuiType& guiType) { return kPathPrefix + guiType.Name(); }

private:
    static Engine::GameObject* Instantiate(const std::string& path);
    std::unordered_map<std::type_index, Engine::Ref<Engine::GameObject>> _reusingObjects;
};

}  // namespace Brimlow::Gui::Factory
