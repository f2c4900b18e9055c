/*
 * Implements an on/off control and the group that makes several of them exclusive. A click goes
 * through SetIsOn to Toggle::Set, which stores the state, lets the group switch the other members
 * off through their own Set, then fades the checkmark and notifies. Toggles are members only while
 * enabled, so a disabled one neither counts as on nor gets switched off by the group.
 */
#include "engine/ui/controls/Toggle.h"

#include <algorithm>

#include "engine/ui/events/EventData.h"

namespace Engine {
namespace {
constexpr float kFadeSeconds = 0.1f;  // unscaled
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(_graphic);
    map.Remap(_group);
}

void Toggle::SetGraphic(Graphic* checkmark) {
    _graphic = checkmark;
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group.Get() == group) return;
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        // Joining while on makes this toggle the one that stays on; the other members are turned
        // off and raise their events.
        if (_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) g->RegisterToggle(this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    // Stored before the group is told: each member being switched off asks AnyTogglesOn, and must
    // find this one on or it would turn itself back on.
    _isOn = value;
    ToggleGroup* g = _group.Get();
    if (g && isActiveAndEnabled()) {
        // The group keeps one toggle on unless it allows none.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    // Only the alpha changes, so the checkmark object stays active while off.
    if (Graphic* checkmark = _graphic.Get())
        checkmark->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : kFadeSeconds, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : _toggles) {
        if (t && t->isOn()) on.push_back(t.Get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allowed = allowSwitchOff;
    // Lifted for the duration of the call, because otherwise the last member on would refuse to go
    // off. The previous setting is restored afterwards.
    allowSwitchOff = true;
    NotifyToggleOn(nullptr, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (const Ref<Toggle>& t : _toggles) {
        // A toggle already in the list is not added twice.
        if (t.Get() == toggle) return;
    }
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle has been destroyed are dropped along the way.
    std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Walks a copy, since a listener may enable, disable or regroup toggles and so change _toggles
    // during the loop. The null test covers members destroyed by an earlier callback.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(_toggles)) {
        if (!t || t.Get() == toggle) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

}  // namespace Engine
