#pragma once
// The win panel's reveal: the level label, "COMPLETE", the picture and the next button scale up
// one after the other while light rays spin behind them. Both sequences run on unscaled time, so
// the reveal plays while the game is paused; they are built once and replayed from the start.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {
class Text;
}

namespace Rooftop::Ui {

class WinUI : public Engine::Behaviour {
public:
    WinUI() = default;
    // A clone keeps the authored references and timings; it builds its own sequences.
    WinUI(const WinUI& other);

    Engine::Ref<Engine::Text> WinLevelLabel;
    Engine::Ref<Engine::RectTransform> CompleteLabel;
    Engine::Ref<Engine::RectTransform> PlantImage;
    Engine::Ref<Engine::RectTransform> NextButton;
    Engine::Ref<Engine::RectTransform> LightRays;
    Engine::AnimationCurve ScaleCurve;  // ease of each scale-up (empty: back-out)
    float ScaleTime = 0.4f;             // seconds of each scale-up
    float RotationTime = 8.0f;          // seconds of one full turn of the rays

    // Activates the panel with "LEVEL <level>" and plays the reveal from its start.
    void Show(int level);
    // Stops the rays and deactivates the panel.
    void Hide();
    // The four revealed elements at scale 0.
    void ResetToDefaultValues();

    // Start times of the four scale-ups within the reveal, seconds (label, complete, plant, next).
    static std::array<float, 4> RevealStartTimes(float scaleTime);

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Build();

    Engine::Tweening::Sequence _winSequence;
    Engine::Tweening::Sequence _raySequence;
    bool _built = false;
};

}  // namespace Rooftop::Ui
