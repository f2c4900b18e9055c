#pragma once
// The framework's and the app's component classes that window templates name in content
// ("components": [{"class": "ScreenMessage", ...}]). Each class is registered once with the
// function that adds it to a scene object and reads its authored fields; unknown members of
// its entry are reported by that function (ExpectOnly).

#include <functional>
#include <string>

#include "engine/content/JsonField.h"
#include "engine/core/GameObject.h"

namespace Brimlow::Gui::Templates {

class GuiComponentTypes {
public:
    using Adder = std::function<Engine::Component*(Engine::GameObject* object, const Engine::JsonField& entry)>;

    // Replaces an earlier registration of the same name.
    static void Register(const std::string& className, Adder adder);
    template <class T>
    static void Register(const std::string& className) {
        Register(className, [](Engine::GameObject* object, const Engine::JsonField& entry) -> Engine::Component* {
            entry.ExpectOnly({"class"});
            return object->AddComponent<T>();
        });
    }
    // Null (nothing reported) when the class is not registered.
    static const Adder* Find(const std::string& className);
    // The framework's own classes (ScreenMessage and its parts, SpecialButton, tabs, effects).
    static void RegisterFramework();
};

}  // namespace Brimlow::Gui::Templates
