#pragma once
// An on/off control: a click flips isOn and raises onValueChanged with the new value; the
// checkmark graphic shows while on. In a ToggleGroup, turning one on turns the others off, and
// unless the group allows it the last one on cannot be turned off. onValueChanged is a public
// event: raising it (Invoke) tells its listeners a value without changing the toggle.

#include <vector>

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/UiEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    UiEvent<bool> onValueChanged;
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* checkmark);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);

    bool _isOn = true;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public UIBehaviour {
public:
    ToggleGroup() = default;
    // The members register again on the clone's side: only the setting is copied.
    ToggleGroup(const ToggleGroup& other) : UIBehaviour(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // Internal: toggles join while enabled; one turning on turns the others off.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every member but `toggle` (null: all) off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback);

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
