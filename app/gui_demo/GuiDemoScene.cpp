#include "app/gui_demo/GuiDemoScene.h"

#include "app/gui_demo/DemoWindows.h"
#include "common/modules/networking/NetworkManager.h"
#include "common/modules/offline_bonus/OfflineBonusX.h"
#include "engine/content/AssetJson.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/services/Clocks.h"
#include "gui/templates/GuiTemplateReader.h"

namespace Rooftop::GuiDemo {

namespace {

// The templates the showcase opens: its windows, the modal blocker and the message stack.
constexpr const char* kWindowTemplates[] = {"MainWindow",     "ShopDialog", "SettingsDialog",
                                            "CarouselWindow", "Modal",      "ScreenMessage"};

// The errors logged while it lives (each is logged as well).
class FaultCapture {
public:
    explicit FaultCapture(std::vector<std::string>& faults)
        : _id(Engine::Debug::AddLogListener(
              [&faults](const std::string& text, const std::string&, Engine::LogType type) {
                  if (type == Engine::LogType::Error) faults.push_back(text);
              })) {}
    ~FaultCapture() { Engine::Debug::RemoveLogListener(_id); }
    FaultCapture(const FaultCapture&) = delete;
    FaultCapture& operator=(const FaultCapture&) = delete;

private:
    std::uint32_t _id;
};

// The text of content/Gui/<name>.json, or nothing with a fault naming the file.
std::optional<std::string> ReadGuiFile(const std::string& name, std::vector<std::string>& faults) {
    std::optional<std::string> text = Engine::Resources::LoadText("Gui/" + name);
    if (!text) {
        faults.push_back(GuiContentFile(name) + ": cannot be read (the showcase needs it)");
        Engine::Debug::LogError(faults.back());
    }
    return text;
}

bool ReadColours(Brimlow::Gui::Widgets::ColorsMap& colours, std::vector<std::string>& faults) {
    std::optional<std::string> text = ReadGuiFile("Colors", faults);
    if (!text) return false;
    Engine::AssetErrors errors(GuiContentFile("Colors"));
    const bool ok = Engine::ReadAssetDocument(*text, errors, [&](const Engine::JsonField& root) {
        colours = Brimlow::Gui::Widgets::ColorsMap::FromJson(root);
    });
    faults.insert(faults.end(), errors.lines().begin(), errors.lines().end());
    return ok;
}

// Every window the showcase opens is built now, so that a missing or invalid template is a fault
// at the start (naming its file) rather than a window that never shows.
bool BuildWindowTemplates(std::vector<std::string>& faults) {
    bool ok = true;
    for (const char* name : kWindowTemplates) {
        if (!ReadGuiFile(name, faults)) {
            ok = false;
            continue;
        }
        std::vector<std::string> errors;
        {
            FaultCapture capture(errors);
            if (!Brimlow::Gui::Templates::GuiTemplateReader::LoadOrBuild(std::string("Gui/") + name) && errors.empty())
                errors.push_back(GuiContentFile(name) + ": the template could not be built");
        }
        ok = ok && errors.empty();
        faults.insert(faults.end(), errors.begin(), errors.end());
    }
    return ok;
}

}  // namespace

std::string GuiContentFile(const std::string& name) {
    return Engine::Resources::Registry().contentRoot() + "/Gui/" + name + ".json";
}

GuiDemoScene BuildGuiDemoScene(const GuiDemoOptions& options) {
    RegisterDemoWindows();
    GuiDemoScene scene;
    scene.Root = Brimlow::Gui::Manager::GuiRoot::Build();
    // Every fault at once, not only the first file's.
    const bool templatesBuilt = BuildWindowTemplates(scene.Faults);
    Brimlow::Gui::Widgets::ColorsMap colours;
    if (!ReadColours(colours, scene.Faults) || !templatesBuilt) return scene;

    Engine::GameObject* modules = Engine::GameObject::Create("Modules");
    modules->SetActive(false);
    auto* network = modules->AddComponent<Quillon::Common::Modules::Networking::NetworkManager>();
    network->_probeUrl = options.probeUrl;
    network->_timeout = options.checkTimeout;
    network->_requestTimeout = std::min(network->_requestTimeout, options.checkTimeout);
    auto* bonus = modules->AddComponent<Quillon::Common::Modules::OfflineBonus::OfflineBonusX>();
    bonus->_config.secondsForGenerateBonus = 60.0f;
    modules->SetActive(true);

    Engine::GameObject* directorObject = Engine::GameObject::Create("GuiDemoDirector");
    directorObject->SetActive(false);
    auto* director = directorObject->AddComponent<GuiDemoDirector>();
    director->Manager = scene.Root.Manager;
    director->StartWith = options.start;
    Engine::Ref<GuiDemoDirector> clockOwner(director);
    bonus->SetClock(
        [clockOwner] { return clockOwner ? clockOwner->ClockMilliseconds() : Engine::Clocks::BootMilliseconds(); });
    director->Colors = std::move(colours);
    // Sprites by key: a plain badge (its size is what shows; the interface has no texture here).
    auto badge = std::make_shared<Engine::Sprite>();
    badge->size = {72.0f, 72.0f};
    director->Sprites._spritesMap.push_back({"badge", badge});
    directorObject->SetActive(true);
    scene.Director.Reset(director);
    return scene;
}

}  // namespace Rooftop::GuiDemo
