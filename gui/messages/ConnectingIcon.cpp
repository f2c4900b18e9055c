/*
 * Drives the icon's alphas from one start time: showing records it and clears the icons, and each
 * frame turns the elapsed time into alphas.
 */
#include "gui/messages/ConnectingIcon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Brimlow::Gui::Messages {

void ConnectingIcon::Show(bool show) {
    if (show) {
        // A repeated show leaves a running animation alone instead of restarting it.
        if (gameObject()->activeInHierarchy() && _startTime) return;
        gameObject()->SetActive(true);
        _startTime = Engine::Time::unscaledTime();
        if (_radioIcon) _radioIcon->SetAlpha(0.0f);
        for (const auto& wave : _waveIcons) {
            if (wave) wave->SetAlpha(0.0f);
        }
        return;
    }
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    _startTime.reset();
}

void ConnectingIcon::Update() {
    if (_startTime) ApplyAt(Engine::Time::unscaledTime() - *_startTime);
}

// With fade 0.25, stay 0.5 and period 2, a = 2.1 wraps to 0.1 and gives 0.4, a = 0.9 gives 0.4 on
// the way down, and a = 1.5 gives 0. A period of 0 skips the wrap, so the wave pulses once.
float ConnectingIcon::WaveAlpha(float a, float fade, float stay, float period) {
    if (period > 0.0f) a -= period * std::trunc(a / period);
    // With a fade time of 0 the fading branches are empty ranges: nothing divides by it.
    if (a < fade) return a / fade;
    if (a < fade + stay) return 1.0f;
    if (a < 2.0f * fade + stay) return (2.0f * fade + stay - a) / fade;
    return 0.0f;
}

void ConnectingIcon::ApplyAt(float t) {
    const float radioEnd = _radioDelay + _radioFadeInTime;
    if (t < radioEnd) {
        // t < radioEnd and t >= _radioDelay imply a positive fade-in time.
        if (t >= _radioDelay && _radioIcon) _radioIcon->SetAlpha((t - _radioDelay) / _radioFadeInTime);
        return;
    }
    if (_radioIcon) _radioIcon->SetAlpha(1.0f);
    for (std::size_t i = 0; i < _waveIcons.size(); ++i) {
        Engine::CanvasGroup* wave = _waveIcons[i].Get();
        const float delay = i < _waveDelays.size() ? _waveDelays[i] : 0.0f;
        const float a = t - radioEnd - delay;
        // Until its delay has passed, a wave keeps the zero alpha that Show gave it.
        if (wave && a > 0.0f) wave->SetAlpha(WaveAlpha(a, _waveFadeTime, _waveStayTime, _waveFullPeriod));
    }
}

}  // namespace Brimlow::Gui::Messages
