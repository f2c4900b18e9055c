/*
 * Connects each window's template to behaviour: an Init finds elements by path, gives the buttons
 * their click actions and, where the window has colour elements, tints them from the director's
 * map. Actions that concern the whole demo go to the GuiDemoDirector instance, while plain
 * messages go straight to the window's own manager. BindButton ties a listener to the window's
 * disposable bindings, so clearing those removes it. BuildGuiDemoScene calls RegisterDemoWindows
 * before it builds the templates, so the class and action names are known by then.
 */
#include "app/gui_demo/DemoWindows.h"

#include "app/gui_demo/GuiDemoDirector.h"
#include "app/gui_demo/GuiDemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Ui.h"
#include "gui/manager/GuiManager.h"
#include "gui/tabs/NamedActions.h"
#include "gui/templates/ControllerFields.h"

namespace Rooftop::GuiDemo {

using Brimlow::Gui::Controllers::GuiController;

namespace {
// The content file a window was built from, for its faults.
std::string TemplateFile(const GuiController& window) {
    const std::string& name = window.name();
    // For "ShopDialog(Clone)" find returns 10, which leaves "ShopDialog"; without a parenthesis it
    // returns npos and substr keeps the whole name.
    return GuiContentFile(name.substr(0, name.find('(')));  // a clone's name without its "(Clone)"
}
}  // namespace

// A path that leads nowhere, or to an element without a Button, is logged with the template's file
// and skipped, so the window's other buttons still get bound. The window serves only for the
// lookup and the fault text; how long the listener lives depends on the bindings passed in.
void BindButton(GuiController& window, Engine::Rx::CompositeDisposable& bindings, const char* path,
                std::function<void()> action) {
    Engine::Transform* found = window.transform()->Find(path);
    auto* button = found ? found->gameObject()->GetComponent<Engine::Button>() : nullptr;
    if (!button) {
        Engine::Debug::LogError("[GuiDemo]: " + TemplateFile(window) + ": no button at " + path);
        return;
    }
    // The button may be destroyed before the bindings are disposed, so the removal goes through a
    // Ref that is checked first, not through the raw pointer.
    Engine::Ref<Engine::Button> handle(button);
    const auto id = button->onClick.AddListener(std::move(action));
    bindings.Add(Engine::Rx::Disposable::Create([handle, id] {
        if (handle) handle->onClick.RemoveListener(id);
    }));
}

namespace {
GuiDemoDirector* Director() {
    return GuiDemoDirector::Instance();
}

// Unlike BindButton, this passes over a missing element or one without an Image silently.
void Colour(Engine::Transform* root, const char* path, Engine::Color colour) {
    Engine::Transform* found = root->Find(path);
    if (auto* image = found ? found->gameObject()->GetComponent<Engine::Image>() : nullptr) image->SetColor(colour);
}
}  // namespace

void MainWindow::Init() {
    // The director is looked up at each click, not captured when the button is bound.
    BindButton(*this, ButtonBindings(), "Buttons/OpenShop", [] { Director()->OpenShop(); });
    BindButton(*this, ButtonBindings(), "Buttons/OpenSettings", [] { Director()->OpenSettings(); });
    BindButton(*this, ButtonBindings(), "Buttons/Mode", [] { Director()->NextMode(); });
    BindButton(*this, ButtonBindings(), "Buttons/Fade", [] { Director()->Fade(); });
    BindButton(*this, ButtonBindings(), "Buttons/Message",
               [this] { GetGuiManager()->ShowMessage("Hello from the message stack"); });
    BindButton(*this, ButtonBindings(), "Buttons/Warning",
               [this] { GetGuiManager()->ShowWarning("A warning, two seconds late", 2.0f); });
    BindButton(*this, ButtonBindings(), "Buttons/Connection", [] { Director()->CheckConnection(); });
    BindButton(*this, ButtonBindings(), "Buttons/Away", [] { Director()->SimulateAway(3600.0); });
    BindButton(*this, ButtonBindings(), "Pages/Carousels/OpenCarousels", [] { Director()->OpenCarousels(); });
    Engine::Transform* tutorialElement = transform()->Find("Tutorial");
    if (!tutorialElement) Engine::Debug::LogError("[GuiDemo]: " + TemplateFile(*this) + ": no element Tutorial");
    if (auto* tutorial = tutorialElement
                             ? tutorialElement->gameObject()->GetComponent<Brimlow::Gui::Widgets::SpecialButton>()
                             : nullptr) {
        // These two listeners are not added to the button bindings, so nothing here removes them
        // when the window goes; each one checks a Ref to the window before using it.
        Engine::Ref<MainWindow> self(this);
        tutorial->onClick.AddListener([self] {
            if (self) self->GetGuiManager()->ShowMessage("Tutorial button: click");
        });
        tutorial->onLongPress.AddListener([self] {
            if (self) self->GetGuiManager()->ShowAlert("Tutorial button: long press (the click is swallowed)");
        });
    }
    const auto& colours = Director()->Colors;
    // Each key serves twice, as the element's name under Swatches and as the key in the colour
    // map, so the two must be spelled alike.
    for (const char* key : {"coin", "gem", "energy", "ticket"}) {
        Colour(transform(), (std::string("Swatches/") + key).c_str(), colours.GetColor(key));
    }
    Engine::Transform* badge = transform()->Find("Tutorial/Badge");
    if (auto* image = badge ? badge->gameObject()->GetComponent<Engine::Image>() : nullptr) {
        // The sprite has to be set before SetNativeSize, which takes the image's size from it; the
        // scene supplies a badge of 72 by 72.
        image->SetSprite(Director()->Sprites.GetSprite("badge"));
        image->SetNativeSize();
        image->SetColor(colours.GetColor("gem"));
    }
    // The label starts from the director's current mode; later changes arrive through
    // GuiDemoDirector::NextMode.
    SetModeLabel(Director()->ModeLabel());
    if (auto* tabs = GetComponent<Brimlow::Gui::Tabs::DialogTabsManager>()) tabs->Init(0);
}

void MainWindow::SetModeLabel(const std::string& text) {
    Engine::Transform* label = transform()->Find("Buttons/Mode/Label");
    if (auto* labelText = label ? label->gameObject()->GetComponent<Engine::Text>() : nullptr) labelText->SetText(text);
}

void MainWindow::ShowPage(const char* path) {
    Engine::Transform* pages = transform()->Find("Pages");
    if (!pages) return;
    // The path is resolved from the window's root, not from Pages, hence "Pages/Shop" and not
    // "Shop". Pages are compared by pointer, so exactly the found one is active; if the path finds
    // nothing, all of them are switched off.
    for (Engine::Transform* page : pages->children()) page->gameObject()->SetActive(page == transform()->Find(path));
}

void ShopDialog::Init() {
    BindButton(*this, ButtonBindings(), "Panel/Close", [this] { Close(); });
    // Opens the settings from within the shop, in whatever display mode the director holds at that
    // moment.
    BindButton(*this, ButtonBindings(), "Panel/More", [] { Director()->OpenSettings(); });
    const auto& colours = Director()->Colors;
    // The element names are plural but the colour keys are singular, so the two cannot be derived
    // from each other as in the main window's swatches.
    Colour(transform(), "Panel/Items/Coins", colours.GetColor("coin"));
    Colour(transform(), "Panel/Items/Gems", colours.GetColor("gem"));
    Colour(transform(), "Panel/Items/Energy", colours.GetColor("energy"));
}

void SettingsDialog::Init() {
    BindButton(*this, ButtonBindings(), "Panel/Close", [this] { Close(); });
    BindButton(*this, ButtonBindings(), "Panel/Quality", [this] {
        // Switches between two levels only: anything above 0 goes to 0, and 0 goes to 2. Starting
        // from level 1 the clicks give 0, 2, 0, so level 1 does not come back.
        const int level = Engine::QualitySettings::GetQualityLevel() > 0 ? 0 : 2;
        Engine::QualitySettings::SetQualityLevel(level);
        GetGuiManager()->ShowMessage(level > 0 ? "Animated quality" : "Quality 0: no interface animation");
    });
}

void CarouselWindow::Init() {
    BindButton(*this, ButtonBindings(), "Header/Back", [this] { Close(); });
    BindButton(*this, ButtonBindings(), "Header/Post", [this] {
        // The page stays empty when the template has no Body, so the click has to check it.
        if (_page) _page->PostMessage();
    });
    // If Init runs again on the same window, the buttons above are bound anew but the page already
    // built is kept, which avoids a second set of carousels under Body.
    if (_page) return;
    Engine::Transform* body = transform()->Find("Body");
    if (!body) {
        Engine::Debug::LogError("[GuiDemo]: " + TemplateFile(*this) + ": no element Body");
        return;
    }
    // The cast is unchecked: the template must give Body a RectTransform.
    _page.Reset(Brimlow::Gui::Carousels::BuildCarouselShowcase(static_cast<Engine::RectTransform*>(body)));
}

// The window names equal the entries of kWindowTemplates in GuiDemoScene.cpp, so a renamed window
// has to change in both places.
void RegisterDemoWindows() {
    Brimlow::Gui::Templates::RegisterController<MainWindow>("MainWindow");
    Brimlow::Gui::Templates::RegisterController<ShopDialog>("ShopDialog");
    Brimlow::Gui::Templates::RegisterController<SettingsDialog>("SettingsDialog");
    Brimlow::Gui::Templates::RegisterController<CarouselWindow>("CarouselWindow");
    // Tabs refer to these methods by string, so renaming an action here also means renaming it
    // wherever a tab uses it.
    Brimlow::Gui::Tabs::NamedActions::Register<MainWindow>("ShowPlayPage", &MainWindow::ShowPlayPage);
    Brimlow::Gui::Tabs::NamedActions::Register<MainWindow>("ShowShopPage", &MainWindow::ShowShopPage);
    Brimlow::Gui::Tabs::NamedActions::Register<MainWindow>("ShowSettingsPage", &MainWindow::ShowSettingsPage);
    Brimlow::Gui::Tabs::NamedActions::Register<MainWindow>("ShowCarouselsPage", &MainWindow::ShowCarouselsPage);
}

}  // namespace Rooftop::GuiDemo
