/*
 * Cuts the bare class name out of a qualified one and picks a window's first controller that
 * passes the type test.
 */
#include "gui/factory/GuiType.h"

namespace Brimlow::Gui::Factory {

std::string GuiType::Name() const {
    const auto colons = FullName.rfind("::");
    const auto dot = FullName.rfind('.');
    // The later separator wins: "A.B::C" gives 5 and 2, leaving "C".
    std::size_t start = 0;
    if (colons != std::string::npos) start = colons + 2;
    if (dot != std::string::npos && dot + 1 > start) start = dot + 1;
    return FullName.substr(start);
}

Controllers::GuiControllerBase* GuiType::FindOn(Engine::GameObject* window) const {
    if (!window) return nullptr;
    std::vector<Controllers::GuiControllerBase*> controllers;
    window->GetComponents(controllers);
    for (Controllers::GuiControllerBase* c : controllers) {
        if (Matches(c)) return c;
    }
    return nullptr;
}

}  // namespace Brimlow::Gui::Factory
