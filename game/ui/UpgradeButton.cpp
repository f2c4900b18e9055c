/*
 * Shows one upgrade track on a button and keeps the text colours in step with whether it can be
 * pressed. ShowTrack writes the labels and passes affordability to SetInteractable, which sets the
 * button and then recolours from the state read back from it. The authored colours must be
 * captured before the first recolouring, so the paths that tint the text go through Init first. A
 * click listener, held only while enabled, repeats the recolouring.
 */
#include "game/ui/UpgradeButton.h"

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "game/base/records/UpgradeConfig.h"

namespace Rooftop::Ui {

// Leaves out the captured colours, the init flag and the click listener on purpose: the clone
// starts with both flags false, so it reads colours from its own labels and registers its own
// listener, which captures its own `this`.
UpgradeButton::UpgradeButton(const UpgradeButton& other)
    : Engine::Behaviour(other),
      Title(other.Title),
      Description(other.Description),
      Cost(other.Cost),
      Button(other.Button),
      InactiveTextColor1(other.InactiveTextColor1),
      InactiveTextColor2(other.InactiveTextColor2) {}

void UpgradeButton::Awake() {
    Init();
}

void UpgradeButton::Init() {
    if (_init) return;
    // Set before the work below because ChangeColor calls Init again; with the flag still false
    // the two would call each other without end.
    _init = true;
    if (Engine::Text* title = Title.Get()) _startText1 = title->color();
    if (Engine::Text* level = Description[0].Get()) _startText2 = level->color();
    Engine::Button* button = Button.Get();
    ChangeColor(button && button->interactable());
}

namespace {
void SetLabel(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->SetText(text);
}
}  // namespace

void UpgradeButton::ShowTrack(const std::string& title, const Flow::UpgradeConfig& track, int level, int currency) {
    const int steps = static_cast<int>(track.Upgrades.size());
    SetLabel(Title, title);
    SetLabel(Description[1], "LEVEL");
    if (level < steps) {
        // A level below 1 is not stored by the game; it shows as the first step to buy.
        const int next = level < 0 ? 0 : level;
        // The level number doubles as the index of the next step, since the array counts from 0.
        // With costs {10, 20, 30}, level 1 shows 20, level 2 shows 30, and level 3 equals the
        // length and takes the "MAX" branch.
        const int cost = track.Upgrades[static_cast<std::size_t>(next)].Cost;
        SetLabel(Description[0], std::to_string(level));
        SetLabel(Cost, std::to_string(cost));
        // A balance exactly equal to the cost is enough.
        SetInteractable(cost <= currency);
    } else {
        SetLabel(Description[0], "MAX");
        SetLabel(Cost, "0");
        SetInteractable(false);
    }
}

void UpgradeButton::SetInteractable(bool val) {
    Init();
    Engine::Button* button = Button.Get();
    if (button) button->SetInteractable(val);
    // Without a button the text takes the inactive colours, whatever `val` says.
    ChangeColor(button && button->interactable());
}

void UpgradeButton::ChangeColor(bool interactable) {
    Init();
    // One captured colour serves two labels: the cost follows the title's, and both descriptions
    // follow that of Description[0]. Different authored colours on the cost or on Description[1]
    // are overwritten.
    const Engine::Color main = interactable ? _startText1 : InactiveTextColor1;
    const Engine::Color second = interactable ? _startText2 : InactiveTextColor2;
    if (Engine::Text* t = Title.Get()) t->SetColor(main);
    if (Engine::Text* t = Cost.Get()) t->SetColor(main);
    for (const auto& description : Description) {
        if (Engine::Text* t = description.Get()) t->SetColor(second);
    }
}

void UpgradeButton::OnEnable() {
    Engine::Button* button = Button.Get();
    if (!button || _listening) return;
    // After each click (and the purchase it triggers) the colours follow the button's state.
    _clickListener = button->onClick.AddListener([this] {
        Engine::Button* b = Button.Get();
        ChangeColor(b && b->interactable());
    });
    _listening = true;
}

void UpgradeButton::OnDisable() {
    if (!_listening) return;
    // The flag is cleared even when the button is gone, so a later OnEnable can register again.
    if (Engine::Button* button = Button.Get()) button->onClick.RemoveListener(_clickListener);
    _listening = false;
}

void UpgradeButton::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(Title);
    for (auto& description : Description) map.Remap(description);
    map.Remap(Cost);
    map.Remap(Button);
}

}  // namespace Rooftop::Ui
