#pragma once
// One upgrade button of the title screen: its title, "LEVEL" with the level number (or "MAX"),
// the cost of the next step, and colours that turn to the inactive pair when it cannot be bought.

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/events/UiEvent.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Rooftop::Flow {
struct UpgradeConfig;
}

namespace Rooftop::Ui {

class UpgradeButton : public Engine::Behaviour {
public:
    UpgradeButton() = default;
    UpgradeButton(const UpgradeButton& other);

    Engine::Ref<Engine::Text> Title;
    std::array<Engine::Ref<Engine::Text>, 2> Description;  // [0] level number or "MAX", [1] "LEVEL"
    Engine::Ref<Engine::Text> Cost;
    Engine::Ref<Engine::Button> Button;
    // Light greys that still read on the dimmed button.
    Engine::Color InactiveTextColor1{0.86f, 0.86f, 0.88f, 1.0f};  // title and cost when not buyable
    Engine::Color InactiveTextColor2{0.74f, 0.74f, 0.78f, 1.0f};  // descriptions when not buyable

    // Shows `track` at upgrade level `level` (1-based): below the track's length the level, "LEVEL"
    // and the next step's cost, buyable when `currency` covers it; at or above it "MAX", cost "0"
    // and not buyable.
    void ShowTrack(const std::string& title, const Flow::UpgradeConfig& track, int level, int currency);

    void SetInteractable(bool val);
    void ChangeColor(bool interactable);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // Remembers the authored colours once.
    void Init();

    Engine::Color _startText1;
    Engine::Color _startText2;
    bool _init = false;
    Engine::UiEvent<>::ListenerId _clickListener = 0;
    bool _listening = false;
};

}  // namespace Rooftop::Ui
