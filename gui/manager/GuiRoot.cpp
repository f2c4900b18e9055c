/*
 * Assembles the GUI objects in dependency order: the static canvas, the dynamic canvas, then the
 * manager that needs both. Each of the three is built inactive, given its components and
 * references, and only then activated, so its wake-up code finds them in place. The caller gets
 * references to the three finished components.
 */
#include "gui/manager/GuiRoot.h"

#include "engine/ui/Ui.h"

namespace Brimlow::Gui::Manager {

namespace {

// Returns the object still inactive: the caller adds its own components and children, then must
// activate it.
Engine::GameObject* MakeCanvasObject(const std::string& name, const GuiRoot::Options& options, int sortingOrder) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    root->SetActive(false);  // the canvas component reads its siblings when it wakes
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->referenceResolution = options.referenceResolution;
    root->AddComponent<Engine::GraphicRaycaster>();
    return root;
}

// Anchors at the parent's opposite corners with a zero size delta make the rect match its parent,
// whatever size that takes.
Engine::RectTransform* MakeFill(const std::string& name, Engine::Transform* parent) {
    auto* rect = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent)->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

}  // namespace

GuiRoot GuiRoot::Build(const Options& options) {
    if (!Engine::EventSystem::current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    GuiRoot root;

    Engine::GameObject* staticObject = MakeCanvasObject("StaticCanvas", options, options.staticSortingOrder);
    staticObject->AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform* fade = MakeFill("Fade", staticObject->transform());
    auto* fadeImage = fade->gameObject()->AddComponent<Engine::Image>();
    fadeImage->SetColor(options.fadeColor);
    auto* fadeGroup = fade->gameObject()->AddComponent<Engine::CanvasGroup>();
    // The fade covers the whole canvas, so it starts transparent and lets clicks through;
    // otherwise it would block input while invisible.
    fadeGroup->SetAlpha(0.0f);
    fadeGroup->blocksRaycasts = false;
    auto* staticCanvas = staticObject->AddComponent<Canvases::StaticCanvas>();
    staticCanvas->fadeCanvasGroup.Reset(fadeGroup);
    staticObject->SetActive(true);
    root.StaticCanvas.Reset(staticCanvas);

    // The dynamic canvas sorts 1000 above the static one: a static order of 5 gives 1005 here.
    Engine::GameObject* dynamicObject = MakeCanvasObject("DynamicCanvas", options, options.staticSortingOrder + 1000);
    auto* dynamicCanvas = dynamicObject->AddComponent<Canvases::DynamicCanvas>();
    dynamicCanvas->_persistentContainer.Reset(MakeFill("Persistent", dynamicObject->transform()));
    dynamicCanvas->_temporaryContainer.Reset(MakeFill("Temporary", dynamicObject->transform()));
    dynamicObject->SetActive(true);
    root.DynamicCanvas.Reset(dynamicCanvas);

    Engine::GameObject* managerObject = Engine::GameObject::Create("GuiManager");
    // Activation comes last because OnEnable must not run before both canvases are assigned.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GuiManager>();
    manager->_staticCanvas.Reset(staticCanvas);
    manager->_dynamicCanvas.Reset(dynamicCanvas);
    managerObject->SetActive(true);
    root.Manager.Reset(manager);
    return root;
}

}  // namespace Brimlow::Gui::Manager
