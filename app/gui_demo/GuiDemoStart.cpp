/*
 * Translates the start names of the command line into enum values.
 */
#include "app/gui_demo/GuiDemoStart.h"

namespace Rooftop::GuiDemo {

// Matching is exact, so "Main" gives nothing.
std::optional<GuiDemoStart> ParseGuiDemoStart(const std::string& name) {
    if (name == "dialogs") return GuiDemoStart::Dialogs;
    if (name == "main") return GuiDemoStart::MainWindow;
    if (name == "carousels") return GuiDemoStart::Carousels;
    return std::nullopt;
}

const char* GuiDemoStartNames() {
    // Must list the names compared above.
    return "dialogs, main or carousels";
}

}  // namespace Rooftop::GuiDemo
