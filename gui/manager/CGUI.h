#pragma once
// The GUI manager's contract in the module container: fade commands in, the manager out.

#include "common/modules/Contract.h"

namespace Brimlow::Gui::Manager {

class IGuiManager;

class CGUI : public Quillon::Common::Contract<CGUI> {
public:
    Engine::Rx::ReactiveProperty<bool> IsFadeEffectBlocking{false};  // in: a fade-out also blocks pointer input
    Engine::Rx::ReactiveCommand<float> DoFadeOut;                    // in: seconds of real time
    Engine::Rx::ReactiveCommand<float> DoFadeIn;                     // in: seconds of real time
    Engine::Rx::ReactiveProperty<IGuiManager*> GuiManager{nullptr};  // out: the manager once enabled
};

}  // namespace Brimlow::Gui::Manager
