#pragma once
// Raises OnBackButton on the frame the platform's back key (Escape) goes down, unless
// processing is switched off.

#include "engine/core/Behaviour.h"
#include "engine/ui/events/UiEvent.h"

namespace Brimlow::Gui::Manager {

class BackButtonListener : public Engine::Behaviour {
public:
    BackButtonListener() = default;
    BackButtonListener(const BackButtonListener& other)
        : Engine::Behaviour(other), DisableProcessing(other.DisableProcessing) {}

    Engine::UiEvent<> OnBackButton;
    bool DisableProcessing = false;

protected:
    void Update() override;
};

}  // namespace Brimlow::Gui::Manager
