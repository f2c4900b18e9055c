#pragma once
// The showcase's windows, built only from the GUI framework: the main window (a screen with
// tabs, the buttons that drive the demo, the tutorial highlight button and colour swatches), the
// shop and settings dialogs, and the full-screen carousel page. Each finds its parts by path in its template
// (content/Gui/<class>.json) and binds its buttons for as long as it is open.

#include <functional>

#include "gui/carousels/CarouselShowcase.h"
#include "gui/controllers/GuiController.h"
#include "gui/tabs/DialogTabsManager.h"
#include "gui/widgets/ColorsMap.h"
#include "gui/widgets/SpecialButton.h"

namespace Rooftop::GuiDemo {

class GuiDemoDirector;

// Binds a button's click for as long as the window is open.
void BindButton(Brimlow::Gui::Controllers::GuiController& window, Engine::Rx::CompositeDisposable& bindings,
                const char* path, std::function<void()> action);

class MainWindow : public Brimlow::Gui::Controllers::GuiController {
public:
    MainWindow() = default;
    MainWindow(const MainWindow&) = default;

    void ShowPlayPage() { ShowPage("Pages/Play"); }
    void ShowShopPage() { ShowPage("Pages/Shop"); }
    void ShowSettingsPage() { ShowPage("Pages/Settings"); }
    void ShowCarouselsPage() { ShowPage("Pages/Carousels"); }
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

// The carousels of the showcase under a header with Back and a button that posts a chat message.
class CarouselWindow : public Brimlow::Gui::Controllers::GuiController {
public:
    CarouselWindow() = default;
    // The page belongs to the window it was built in: a copy builds its own.
    CarouselWindow(const CarouselWindow& other) : GuiController(other) {}

    Brimlow::Gui::Carousels::CarouselShowcase* Page() const { return _page.Get(); }

protected:
    void Init() override;

private:
    Engine::Ref<Brimlow::Gui::Carousels::CarouselShowcase> _page;
};

// Registers the four classes for their templates and the tab methods for the tabs.
void RegisterDemoWindows();

}  // namespace Rooftop::GuiDemo
