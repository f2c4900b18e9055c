#pragma once
// The showcase's windows, built only from the GUI framework: the main window (a screen with
// tabs, the buttons that drive the demo, the tutorial highlight button and colour swatches), and
// the shop and settings dialogs. Each finds its parts by path in its template
// (content/Gui/<class>.json) and binds its buttons for as long as it is open.

#include <functional>

#include "gui/controllers/GuiController.h"
#include "gui/tabs/DialogTabsManager.h"
#include "gui/widgets/ColorsMap.h"
#include "gui/widgets/SpecialButton.h"

namespace Rooftop::GuiDemo {

class GuiDemoDirector;

// Binds a button's click for as long as the window is open.
void BindButton(Brimlow::Gui::Controllers::GuiController& window, Engine::Rx::CompositeDisposable& bindings, const char* path,
                std::function<void()> action);

class MainWindow : public Brimlow::Gui::Controllers::GuiController {
public:
    MainWindow() = default;
    MainWindow(const MainWindow&) = default;

    void ShowPlayPage() { ShowPage("Pages/Play"); }
    void ShowShopPage() { ShowPage("Pages/Shop"); }
    void ShowSettingsPage() { ShowPage("Pages/Settings"); }
    // The label of the mode button.
    void SetModeLabel(const std::string& text);

protected:
    void Init() override;

private:
    void ShowPage(const char* path);
};

class ShopDialog : public Brimlow::Gui::Controllers::GuiController {
public:
    ShopDialog() = default;
    ShopDialog(const ShopDialog&) = default;

protected:
    void Init() override;
};

class SettingsDialog : public Brimlow::Gui::Controllers::GuiController {
public:
    SettingsDialog() = default;
    SettingsDialog(const SettingsDialog&) = default;

protected:
    void Init() override;
};

// Registers the three classes for their templates and the tab methods for the tabs.
void RegisterDemoWindows();

}  // namespace Rooftop::GuiDemo
