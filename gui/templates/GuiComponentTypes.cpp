/*
 * One table maps class names to the functions that add them; registering a name again replaces its
 * function.
 */
#include "gui/templates/GuiComponentTypes.h"

#include <unordered_map>

namespace Brimlow::Gui::Templates {

namespace {
std::unordered_map<std::string, GuiComponentTypes::Adder>& Table() {
    static std::unordered_map<std::string, GuiComponentTypes::Adder> table;
    return table;
}
}  // namespace

void GuiComponentTypes::Register(const std::string& className, Adder adder) {
    Table()[className] = std::move(adder);
}

const GuiComponentTypes::Adder* GuiComponentTypes::Find(const std::string& className) {
    // The returned pointer stays valid through later registrations, since an unordered_map does
    // not move its elements.
    auto it = Table().find(className);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace Brimlow::Gui::Templates
