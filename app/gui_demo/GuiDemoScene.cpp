#include "app/gui_demo/GuiDemoScene.h"

#include "app/gui_demo/DemoWindows.h"
#include "common/modules/networking/NetworkManager.h"
#include "common/modules/offline_bonus/OfflineBonusX.h"
#include "engine/content/AssetJson.h"
#include "engine/core/Resources.h"
#include "engine/services/Clocks.h"

namespace Rooftop::GuiDemo {

namespace {
bool ReadColours(Brimlow::Gui::Widgets::ColorsMap& colours) {
    std::optional<std::string> text = Engine::Resources::LoadText("Gui/Colors");
    if (!text) return false;
    Engine::AssetErrors errors("content/Gui/Colors.json");
    return Engine::ReadAssetDocument(*text, errors, [&](const Engine::JsonField& root) {
        colours = Brimlow::Gui::Widgets::ColorsMap::FromJson(root);
    });
}
}  // namespace

GuiDemoScene BuildGuiDemoScene(const GuiDemoOptions& options) {
    RegisterDemoWindows();
    GuiDemoScene scene;
    scene.Root = Brimlow::Gui::Manager::GuiRoot::Build();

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
    if (!ReadColours(director->Colors)) {
        Engine::Object::Destroy(directorObject);
        return scene;
    }
    // Sprites by key: a plain badge (its size is what shows; the interface has no texture here).
    auto badge = std::make_shared<Engine::Sprite>();
    badge->size = {72.0f, 72.0f};
    director->Sprites._spritesMap.push_back({"badge", badge});
    directorObject->SetActive(true);
    scene.Director.Reset(director);
    return scene;
}

}  // namespace Rooftop::GuiDemo
