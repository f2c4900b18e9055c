/*
 * Awake binds the authored callbacks and the button clicks; from then on both Init and clicks go
 * through OnTabSelected. That method first sets which buttons can be pressed, then, only if the
 * selection really changes, updates the tabs' views, stores the index and runs the callback. Init
 * therefore has to come after Awake if the first tab's callback is to run.
 */
#include "gui/tabs/DialogTabsManager.h"

#include "common/log/BrimlowLog.h"
#include "engine/core/GameObject.h"
#include "gui/tabs/NamedActions.h"

namespace Brimlow::Gui::Tabs {

void ActionEntry::Resolve() {
    Engine::Object* owner = _component ? static_cast<Engine::Object*>(_component.Get()) : _target.Get();
    _action = NamedActions::Bind(owner, _method);
    // A scene object as the target: the method of the first of its components that has it.
    if (auto* sceneObject = dynamic_cast<Engine::GameObject*>(owner); sceneObject && !_action) {
        for (const auto& component : sceneObject->components()) {
            if ((_action = NamedActions::Bind(component.get(), _method))) break;
        }
    }
    // An empty method name means that the tab has no callback, so it is not logged.
    if (!_action && !_method.empty())
        Utils::BrimlowLog::LogErrorFormat("No action named {0} on {1}", _method,
                                          owner ? owner->name() : std::string("nothing"));
}

void DialogTabsManager::RemapReferences(const Engine::CloneMap& map) {
    for (TabCallbackEntry& entry : _tabCallbacks) {
        map.Remap(entry.Tab);
        map.Remap(entry._callback._target);
        map.Remap(entry._callback._component);
    }
}

void DialogTabsManager::Awake() {
    for (TabCallbackEntry& entry : _tabCallbacks) {
        entry._callback.Resolve();
        DialogTab* tab = entry.Tab.Get();
        if (!tab || !tab->Button()) continue;
        // The listener keeps a handle and looks the tab up at click time, so a click after the tab
        // is destroyed does nothing.
        Engine::Ref<DialogTab> handle(tab);
        tab->Button()->onClick.AddListener([this, handle] {
            if (DialogTab* live = handle.Get()) OnTabSelected(live->gameObject());
        });
    }
}

std::vector<DialogTab*> DialogTabsManager::Tabs() const {
    std::vector<DialogTab*> tabs;
    for (const TabCallbackEntry& entry : _tabCallbacks) tabs.push_back(entry.Tab.Get());
    return tabs;
}

void DialogTabsManager::Init(int tabIndx) {
    // Clearing the selection first makes OnTabSelected see a change even for the tab already
    // shown, so its callback runs again.
    _selectedTabIndx = -1;
    if (tabIndx < 0 || tabIndx >= static_cast<int>(_tabCallbacks.size())) {
        Utils::BrimlowLog::LogErrorFormat("No tab at index {0} of {1} on {2}", tabIndx, _tabCallbacks.size(), name());
        return;
    }
    DialogTab* tab = _tabCallbacks[static_cast<std::size_t>(tabIndx)].Tab.Get();
    if (!tab) return;
    OnTabSelected(tab->gameObject());
}

void DialogTabsManager::OnTabSelected(const Engine::Object* selected) {
    int index = -1;
    for (std::size_t i = 0; i < _tabCallbacks.size(); ++i) {
        DialogTab* tab = _tabCallbacks[i].Tab.Get();
        if (!tab || !tab->Button()) continue;
        if (tab->gameObject() == selected) {
            tab->Button()->SetInteractable(false);
            index = static_cast<int>(i);
        } else {
            tab->Button()->SetInteractable(tab->Enabled());
        }
    }
    // The loop has just unlocked every enabled tab's button, the current one's included, so it is
    // locked again here.
    if (index < 0 && _selectedTabIndx >= 0) {
        // Not a tab: the selection stays, and so does its button's lock.
        if (DialogTab* current = _tabCallbacks[static_cast<std::size_t>(_selectedTabIndx)].Tab.Get();
            current && current->Button()) {
            current->Button()->SetInteractable(false);
        }
    }
    // With tab 1 selected, choosing tab 1 again stops here: its button is locked but its callback
    // does not run twice.
    if (index < 0 || index == _selectedTabIndx) return;
    for (const TabCallbackEntry& entry : _tabCallbacks) {
        if (DialogTab* tab = entry.Tab.Get()) tab->SetSelected(tab->gameObject() == selected);
    }
    // Stored before the callback runs, so a callback that asks for SelectedTab gets the new index.
    _selectedTabIndx = index;
    const auto& callback = _tabCallbacks[static_cast<std::size_t>(index)].Callback();
    if (callback) callback();
}

}  // namespace Brimlow::Gui::Tabs
