#pragma once
// The animated radio icon of the connection indicator: the radio fades in after a delay, then
// each wave fades in, stays and fades out once per period, each after its own delay. Runs on
// real time, so it moves while the game is paused. Bad authored timings (a fade time or period of
// 0, fewer delays than waves) never divide by zero or read past an array.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace Brimlow::Gui::Messages {

class ConnectingIcon : public Engine::Behaviour {
public:
    ConnectingIcon() = default;
    ConnectingIcon(const ConnectingIcon& other) = default;

    // Authored; times in seconds.
    Engine::Ref<Engine::CanvasGroup> _radioIcon;
    std::vector<Engine::Ref<Engine::CanvasGroup>> _waveIcons;
    float _radioDelay = 0.2f;
    float _radioFadeInTime = 0.3f;
    float _waveFadeTime = 0.25f;
    float _waveStayTime = 0.5f;
    float _waveFullPeriod = 2.0f;
    std::vector<float> _waveDelays;  // one per wave; a missing one counts as 0

    void Show(bool show);
    // The alphas at `t` seconds since shown (what each frame applies).
    void ApplyAt(float t);
    // A wave's alpha `a` seconds into its cycle.
    static float WaveAlpha(float a, float fade, float stay, float period);

protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(_radioIcon);
        map.Remap(_waveIcons);
    }

private:
    std::optional<float> _startTime;  // real seconds since start-up when shown
};

}  // namespace Brimlow::Gui::Messages
