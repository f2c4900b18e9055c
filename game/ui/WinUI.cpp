/*
 * Builds the win panel's two tween sequences once and replays them on demand. Build runs from
 * Awake or from the first Show, whichever comes first, and leaves both sequences paused; Show then
 * activates the panel, zeroes the scales and restarts them. Hide stops the rays, and OnDestroy
 * kills both sequences.
 */
#include "game/ui/WinUI.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/text/Text.h"

namespace Rooftop::Ui {

namespace Tw = Engine::Tweening;

// The sequences and `_built` are left at their defaults, so the clone builds tweens on its own
// elements and does not drive those of the source.
WinUI::WinUI(const WinUI& other)
    : Engine::Behaviour(other),
      WinLevelLabel(other.WinLevelLabel),
      CompleteLabel(other.CompleteLabel),
      PlantImage(other.PlantImage),
      NextButton(other.NextButton),
      LightRays(other.LightRays),
      ScaleCurve(other.ScaleCurve),
      ScaleTime(other.ScaleTime),
      RotationTime(other.RotationTime) {}

std::array<float, 4> WinUI::RevealStartTimes(float scaleTime) {
    const float t = scaleTime;
    // The steps overlap or leave gaps by design of the factors, which come to 0, about 0.48, 1.15
    // and 3.15 times scaleTime. At 0.4 s the starts are 0, 0.19, 0.46 and 1.26 s, so the second
    // begins before the first has finished, the next button waits after the picture, and the
    // reveal ends at 1.66 s.
    return {0.0f, 4.0f * t / 3.0f - 0.85f * t, 2.0f * t - 0.85f * t, 4.0f * t - 0.85f * t};
}

void WinUI::Awake() {
    Build();
}

void WinUI::Build() {
    if (_built) return;
    _built = true;
    ResetToDefaultValues();

    // Both sequences and their tweens advance on unscaled time: the win panel shows while the
    // game may be paused. Only these tweens are marked, so other tweens keep obeying the pause.
    if (Engine::RectTransform* rays = LightRays.Get()) {
        _raySequence = Tw::Sequence::Create();
        // A whole turn needs the beyond-360 mode, as -360 degrees is the same orientation as 0.
        // Linear ease and incremental loops keep the speed constant across the seam: 45 degrees
        // per second at the default 8 s.
        _raySequence.Append(Tw::DOLocalRotate(rays, {0.0f, 0.0f, -360.0f}, RotationTime, Tw::RotateMode::FastBeyond360)
                                .SetEase(Tw::Ease::Linear)
                                .SetUpdate(true));
        _raySequence.SetLoops(-1, Tw::LoopType::Incremental)
            .SetUpdate(true)
            .SetAutoKill(false)
            .SetLink(gameObject())
            .Pause();
    }

    _winSequence = Tw::Sequence::Create();
    const std::array<Engine::Transform*, 4> elements = {WinLevelLabel ? WinLevelLabel->transform() : nullptr,
                                                        CompleteLabel.Get(), PlantImage.Get(), NextButton.Get()};
    const std::array<float, 4> starts = RevealStartTimes(ScaleTime);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A missing element is skipped without moving the others, because start times go by index.
        if (!elements[i]) continue;
        Tw::Tween scale = Tw::DOScale(elements[i], Engine::Vector3(1.0f), ScaleTime).SetUpdate(true);
        if (ScaleCurve.length() > 0) {
            scale.SetEase(ScaleCurve);
        } else {
            scale.SetEase(Tw::Ease::OutBack);
        }
        _winSequence.Insert(starts[i], scale);
    }
    // Auto-kill is off so that the finished sequence survives to be restarted by the next Show.
    _winSequence.SetUpdate(true).SetAutoKill(false).SetLink(gameObject()).Pause();
}

void WinUI::Show(int level) {
    Build();
    gameObject()->SetActive(true);
    // The number is printed as given, with nothing added, so the caller passes the level as the
    // player should read it.
    if (Engine::Text* label = WinLevelLabel.Get()) label->SetText("LEVEL " + std::to_string(level));
    // After an earlier reveal the elements stand at scale 1; this takes them back to 0 before the
    // replay.
    ResetToDefaultValues();
    _winSequence.Restart();
    _raySequence.Restart();
}

void WinUI::Hide() {
    _raySequence.Pause();
    gameObject()->SetActive(false);
}

void WinUI::ResetToDefaultValues() {
    const Engine::Vector3 zero(0.0f);
    if (Engine::Text* label = WinLevelLabel.Get()) label->transform()->SetLocalScale(zero);
    if (Engine::RectTransform* r = CompleteLabel.Get()) r->SetLocalScale(zero);
    if (Engine::RectTransform* r = PlantImage.Get()) r->SetLocalScale(zero);
    if (Engine::RectTransform* r = NextButton.Get()) r->SetLocalScale(zero);
}

void WinUI::OnDestroy() {
    // Neither sequence ends its own life: the rays loop forever and the reveal has auto-kill off.
    _winSequence.Kill();
    _raySequence.Kill();
}

void WinUI::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(WinLevelLabel);
    map.Remap(CompleteLabel);
    map.Remap(PlantImage);
    map.Remap(NextButton);
    map.Remap(LightRays);
}

}  // namespace Rooftop::Ui
