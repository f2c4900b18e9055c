#pragma once
// What the showcase opens over its main window at start, chosen on the command line
// (`--gui-start`) so that a screenshot can show any of its pages.

#include <optional>
#include <string>

namespace Rooftop::GuiDemo {

enum class GuiDemoStart {
    Dialogs,     // the shop and the settings dialog stacked in the current dialog mode
    MainWindow,  // the main window alone
    Carousels,   // the carousel page
};

// "dialogs", "main" or "carousels"; nothing for any other name.
std::optional<GuiDemoStart> ParseGuiDemoStart(const std::string& name);
// The names ParseGuiDemoStart takes, for the usage text.
const char* GuiDemoStartNames();

}  // namespace Rooftop::GuiDemo
