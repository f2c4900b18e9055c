#pragma once
// An on/off picture switch: shows its `On` object while on and its `Off` object while off (either
// may be absent). The settings toggles use it to swap their icons.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Rooftop::Ui {

class ToggleUI : public Engine::Behaviour {
public:
    ToggleUI() = default;
    ToggleUI(const ToggleUI&) = default;

    Engine::Ref<Engine::GameObject> On;   // shown while on; may be empty
    Engine::Ref<Engine::GameObject> Off;  // shown while off; may be empty

    void SwitchUI(bool val);
    bool isOn() const { return _isOn; }

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool _isOn = false;
};

}  // namespace Rooftop::Ui
