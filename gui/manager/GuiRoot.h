#pragma once
// Builds the scene objects the GUI framework runs on, as an app places them: the static canvas
// (scaled by width against 1080 reference units, with its full-screen fade group), the dynamic
// canvas with its two containers, an event system if there is none, and the GUI manager bound to
// both canvases. The window templates come from content/Gui/.

#include "gui/manager/GuiManager.h"

namespace Brimlow::Gui::Manager {

struct GuiRoot {
    Engine::Ref<Canvases::StaticCanvas> StaticCanvas;
    Engine::Ref<Canvases::DynamicCanvas> DynamicCanvas;
    Engine::Ref<GuiManager> Manager;

    struct Options {
        int staticSortingOrder = 0;           // base of every dialog's sorting order
        Engine::Color fadeColor{0, 0, 0, 1};  // the full-screen fade's colour
        Engine::Vector2 referenceResolution{1080.0f, 1920.0f};
    };
    static GuiRoot Build(const Options& options);
    static GuiRoot Build() { return Build(Options{}); }
};

}  // namespace Brimlow::Gui::Manager
