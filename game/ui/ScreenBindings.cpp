/*
 * Connects authored binding names to the references they fill. A single table holds, for each
 * name, the element types it accepts, the wording for an error and the function that stores the
 * reference. CheckBind and BindExpectation use it to judge a name without any objects, while
 * ApplyBind runs the store function on a built element. The scope supplies the owners: the
 * controller for every binding, and the win screen, tutorial or coin pop-up for names that belong
 * to one.
 */
#include "game/ui/ScreenBindings.h"

#include <functional>

#include "engine/ui/Ui.h"
#include "game/combat/effects/DamageFX.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/UIController.h"
#include "game/ui/UIElementTutorial.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/WinUI.h"

namespace Rooftop::Ui {

using Engine::GameObject;

namespace {

// Gives each element type its own bit, so a binding can accept several types in one mask. The
// type's value must stay below the number of bits in an unsigned.
constexpr unsigned Bit(ElementType t) {
    return 1u << static_cast<unsigned>(t);
}
// All bits set, so the type test passes for every element type.
constexpr unsigned kAny = ~0u;
constexpr unsigned kText = Bit(ElementType::Text);
constexpr unsigned kSlider = Bit(ElementType::Slider);
constexpr unsigned kToggle = Bit(ElementType::Toggle);

// Gives null when the element's transform is not a RectTransform.
Engine::RectTransform* RectOf(GameObject* go) {
    return dynamic_cast<Engine::RectTransform*>(go->transform());
}

// One row of the table. The types mask is only tested by CheckBind; set assumes the element
// already has the right kind.
struct Binding {
    const char* name;
    unsigned types;
    const char* expectation;
    // False when the scope has no owner for the reference.
    std::function<bool(GameObject*, const BindScope&)> set;
};

// A UIController field of component type C.
template <class C>
Binding Field(const char* name, unsigned types, const char* expectation, Engine::Ref<C> UIController::*field) {
    // The member pointer is captured, so one template serves every plain component field. When two
    // elements carry the same name, the later one built replaces the earlier.
    return {name, types, expectation, [field](GameObject* go, const BindScope& s) {
                (s.controller->*field) = go->GetComponent<C>();
                return true;
            }};
}

const std::vector<Binding>& Table() {
    // Built once, on the first lookup, and constant afterwards, so the pointers that Find returns
    // stay valid.
    static const std::vector<Binding> table = {
        Field("TitleLevelLabel", kText, "a text", &UIController::TitleLevelLabel),
        Field("GamePlayLevelLabel", kText, "a text", &UIController::GamePlayLevelLabel),
        Field("GameOverLevelLabel", kText, "a text", &UIController::GameOverLevelLabel),
        Field("GameOverCauseLabel", kText, "a text", &UIController::GameOverCauseLabel),
        {"DamageFlash", Bit(ElementType::Image), "an image",
         [](GameObject* go, const BindScope&) {
             // This name stores no reference: it adds the effect component to the image itself.
             go->AddComponent<Combat::DamageFX>();
             return true;
         }},
        {"WinLevelLabel", kText, "a text on the win screen",
         [](GameObject* go, const BindScope& s) {
             // The owner is tested before either label is stored, so a failed binding changes
             // nothing. On success the controller and the win screen share the same text.
             if (!s.win) return false;
             s.controller->WinLevelLabel = go->GetComponent<Engine::Text>();
             s.win->WinLevelLabel = go->GetComponent<Engine::Text>();
             return true;
         }},
        Field("WinScreenRewardLabel", kText, "a text", &UIController::WinScreenRewardLabel),
        Field("SensitivityLabel", kText, "a text", &UIController::SensitivityLabel),
        {"CurrencyLabels", kText, "a text",
         [](GameObject* go, const BindScope& s) {
             // Appends instead of replacing, so any number of labels may carry this name.
             s.controller->CurrencyLabels.emplace_back(go->GetComponent<Engine::Text>());
             return true;
         }},
        Field("LevelProgressBar", kSlider, "a slider", &UIController::LevelProgressBar),
        Field("SensitivitySlider", kSlider, "a slider", &UIController::SensitivitySlider),
        Field("LevelInputField", Bit(ElementType::Input), "an input", &UIController::LevelInputField),
        Field("VibroToggle", kToggle, "a toggle", &UIController::VibroToggle),
        Field("AudioToggle", kToggle, "a toggle", &UIController::AudioToggle),
        Field("VibroToggle_gameplay", kToggle, "a toggle", &UIController::VibroToggle_gameplay),
        Field("AudioToggle_gameplay", kToggle, "a toggle", &UIController::AudioToggle_gameplay),
        {"UpgradeButtons", Bit(ElementType::Upgrade), "an upgrade",
         [](GameObject* go, const BindScope& s) {
             // The list follows the order in which the elements are built, which is their order in
             // the layout, so moving an upgrade in the file changes its index.
             s.controller->UpgradeButtons.emplace_back(go->GetComponent<UpgradeButton>());
             return true;
         }},
        {"DevButton", kAny, "any element",
         [](GameObject* go, const BindScope& s) {
             s.controller->DevButton = go;
             return true;
         }},
        {"BuildingProgressBar", kAny, "any element",
         [](GameObject* go, const BindScope& s) {
             s.controller->BuildingProgressBar = go;
             return true;
         }},
        {"ZombiesTutorial", kAny, "any element",
         [](GameObject* go, const BindScope& s) {
             // Keeps the transform, not the object as the two bindings above do.
             s.controller->ZombiesTutorial = go->transform();
             return true;
         }},
        {"ControlsTutorial", Bit(ElementType::Tutorial), "a tutorial",
         [](GameObject* go, const BindScope& s) {
             s.controller->ControlsTutorial = go->GetComponent<UIElementTutorial>();
             return true;
         }},
        {"WinUI.CompleteLabel", kAny, "any element on the win screen",
         [](GameObject* go, const BindScope& s) { return s.win && (s.win->CompleteLabel = RectOf(go), true); }},
        {"WinUI.PlantImage", kAny, "any element on the win screen",
         [](GameObject* go, const BindScope& s) { return s.win && (s.win->PlantImage = RectOf(go), true); }},
        {"WinUI.NextButton", kAny, "any element on the win screen",
         [](GameObject* go, const BindScope& s) { return s.win && (s.win->NextButton = RectOf(go), true); }},
        {"WinUI.LightRays", kAny, "any element on the win screen",
         [](GameObject* go, const BindScope& s) { return s.win && (s.win->LightRays = RectOf(go), true); }},
        {"ControlsTutorial.Finger", kAny, "any element inside a tutorial",
         [](GameObject* go, const BindScope& s) {
             // The owner test comes first: without a tutorial the expression is false and nothing
             // is stored. Otherwise the comma runs the assignment and yields true. The other
             // bindings to an owner's part work the same way.
             return s.tutorial && (s.tutorial->_fingerTransform = RectOf(go), true);
         }},
        {"ControlsTutorial.InfinityHand", kAny, "any element inside a tutorial",
         [](GameObject* go, const BindScope& s) {
             return s.tutorial && (s.tutorial->InfinityHand = go->transform(), true);
         }},
        {"ControlsTutorial.HoldLabel", kText, "a text inside a tutorial",
         [](GameObject* go, const BindScope& s) {
             return s.tutorial && (s.tutorial->HoldLabel = go->GetComponent<Engine::Text>(), true);
         }},
        {"ControlsTutorial.ReleaseLabel", kText, "a text inside a tutorial",
         [](GameObject* go, const BindScope& s) {
             return s.tutorial && (s.tutorial->ReleaseLabel = go->GetComponent<Engine::Text>(), true);
         }},
        {"MoneyUI.Text", kText, "a text on the coin pop-up",
         [](GameObject* go, const BindScope& s) {
             // Fills the template's label, which each clone later remaps to its own copy.
             return s.money && (s.money->Text = go->GetComponent<Engine::Text>(), true);
         }},
    };
    return table;
}

const Binding* Find(const std::string& bind) {
    // Names are compared exactly, including case, and an unknown one gives null.
    for (const Binding& b : Table()) {
        if (bind == b.name) return &b;
    }
    return nullptr;
}

}  // namespace

BindCheck CheckBind(const std::string& bind, ElementType type) {
    const Binding* b = Find(bind);
    if (!b) return BindCheck::Unknown;
    // A text bound to a slider name shares no bit with the mask, so the result is WrongType.
    return (b->types & Bit(type)) ? BindCheck::Ok : BindCheck::WrongType;
}

std::string BindExpectation(const std::string& bind) {
    const Binding* b = Find(bind);
    // The fallback wording covers a name that is not in the table.
    return b ? b->expectation : "a known binding";
}

bool ApplyBind(const std::string& bind, GameObject* element, const BindScope& scope) {
    const Binding* b = Find(bind);
    // The tests run from left to right, so an unknown name or a missing controller gives false
    // before set can use either. The element's type is not tested here, which is why CheckBind has
    // to come first.
    return b && scope.controller && b->set(element, scope);
}

}  // namespace Rooftop::Ui
