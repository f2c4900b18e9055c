#pragma once
// Reads the authored fields every window controller shares from its template entry, for the
// framework's controllers and the app's own:
//   {"class": "ShopDialog", "animation": "CrossFade", "crossFadeSpeed": 4, "openSpeed": 1,
//    "closeSpeed": 1, "forceNoAutoSorting": false, "keepWhenClosed": false, "modal": false}
// `extra` names the class's own members, so that the check for unknown members knows them.

#include <initializer_list>

#include "engine/content/JsonField.h"
#include "gui/controllers/GuiController.h"

namespace Brimlow::Gui::Templates {

void ReadControllerFields(const Engine::JsonField& entry, Controllers::GuiController& controller,
                          std::initializer_list<const char*> extra = {});

// Registers a GuiController class T whose entry has only the shared fields.
template <class T>
void RegisterController(const std::string& className);

}  // namespace Brimlow::Gui::Templates

#include "gui/templates/GuiComponentTypes.h"

namespace Brimlow::Gui::Templates {

template <class T>
void RegisterController(const std::string& className) {
    GuiComponentTypes::Register(className,
                                [](Engine::GameObject* object, const Engine::JsonField& entry) -> Engine::Component* {
                                    T* controller = object->AddComponent<T>();
                                    ReadControllerFields(entry, *controller);
                                    return controller;
                                });
}

}  // namespace Brimlow::Gui::Templates
