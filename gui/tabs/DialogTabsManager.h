#pragma once
// Keeps one tab of a dialog selected: the selected tab's button is not interactable, disabled
// tabs are greyed out, and an authored method runs when the selection changes. Starts with no
// selection; Init selects the first tab to show, clicks on the tab buttons move it.

#include <functional>
#include <string>
#include <vector>

#include "gui/tabs/DialogTab.h"

namespace Brimlow::Gui::Tabs {

// An authored parameterless method: of `_component` when set, else of `_target`.
struct ActionEntry {
    Engine::Ref<Engine::Object> _target;
    Engine::Ref<Engine::Component> _component;
    std::string _method;
    std::vector<std::string> _candidates;  // offered to the author; unused at run time
    std::function<void()> _action;

    // Binds `_action`; an unknown method is logged and leaves it empty.
    void Resolve();
    const std::function<void()>& Action() const { return _action; }
};

struct TabCallbackEntry {
    Engine::Ref<DialogTab> Tab;
    ActionEntry _callback;
    const std::function<void()>& Callback() const { return _callback.Action(); }
};

class DialogTabsManager : public Engine::Behaviour {
public:
    DialogTabsManager() = default;
    DialogTabsManager(const DialogTabsManager& other) : Engine::Behaviour(other), _tabCallbacks(other._tabCallbacks) {}

    // Authored.
    std::vector<TabCallbackEntry> _tabCallbacks;

    // Selects the tab at `tabIndx`; an index outside the list is logged and selects nothing.
    void Init(int tabIndx);
    // Bound to the tab buttons. An object that is no tab's changes nothing but the buttons of
    // enabled tabs (interactable again); the selection and its locked button stay.
    void OnTabSelected(const Engine::Object* selectedTabObj);
    int SelectedTab() const { return _selectedTabIndx; }
    std::vector<DialogTab*> Tabs() const;

protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    int _selectedTabIndx = -1;
};

}  // namespace Brimlow::Gui::Tabs
