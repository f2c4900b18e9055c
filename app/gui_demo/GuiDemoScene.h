#pragma once
// The scene of `rooftop --gui-demo`: the GUI root, the network reachability and offline bonus
// modules, and the director. A library of its own so that its tests build it headless.

#include <string>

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
};

// Empty director when the content is missing or invalid (the errors say why).
GuiDemoScene BuildGuiDemoScene(const GuiDemoOptions& options);

}  // namespace Rooftop::GuiDemo
