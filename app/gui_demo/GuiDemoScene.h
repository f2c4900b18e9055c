#pragma once
// The scene of `rooftop --gui-demo`: the GUI root, the network reachability and offline bonus
// modules, and the director. A library of its own so that its tests build it headless.

#include <string>
#include <vector>

#include "app/gui_demo/GuiDemoDirector.h"
#include "gui/manager/GuiRoot.h"

namespace Rooftop::GuiDemo {

struct GuiDemoOptions {
    // The reachability probe's address (a setting: tests point it at a loopback server).
    std::string probeUrl = "https://clients3.google.com/generate_204";
    float checkTimeout = 4.0f;  // real seconds one connection check may take
    GuiDemoStart start = GuiDemoStart::Dialogs;
};

struct GuiDemoScene {
    Brimlow::Gui::Manager::GuiRoot Root;
    Engine::Ref<GuiDemoDirector> Director;
    // The content faults that kept the director from being built, each naming its file.
    std::vector<std::string> Faults;
};

// Empty director when the content is missing or invalid (Faults say why).
GuiDemoScene BuildGuiDemoScene(const GuiDemoOptions& options);

// The file of the showcase's content `name` ("MainWindow"): <content folder>/Gui/<name>.json.
std::string GuiContentFile(const std::string& name);

}  // namespace Rooftop::GuiDemo
