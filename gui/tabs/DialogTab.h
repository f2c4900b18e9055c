#pragma once
// One tab of a dialog: a button, a view shown while selected and one while not. A disabled tab
// is deselected and its deselected view desaturated (on its own behalf, undone when enabled).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/controls/Button.h"

namespace Brimlow::Gui::Tabs {

class DialogTab : public Engine::Behaviour {
public:
    DialogTab() = default;
    DialogTab(const DialogTab& other) = default;

    // Authored.
    std::string _id;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _selectedView;
    Engine::Ref<Engine::GameObject> _deselectedView;

    Engine::Button* Button() const { return _button.Get(); }
    const std::string& Id() const { return _id; }
    virtual bool Selected() const { return _selected; }
    virtual void SetSelected(bool value);
    virtual bool Enabled() const { return _enabled; }
    virtual void SetEnabled(bool value);

protected:
    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(_button);
        map.Remap(_selectedView);
        map.Remap(_deselectedView);
    }

private:
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace Brimlow::Gui::Tabs
