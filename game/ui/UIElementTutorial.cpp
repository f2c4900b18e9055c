/*
 * Moves a finger along a figure eight and swaps the tutorial's prompts as touches start and end.
 * Show sets the opening state; from then on the input events heard between OnEnable and OnDisable
 * drive the labels, while Update places the finger from game time alone. No phase is stored: which
 * prompt is up is held by the active flags of the labels and the hand.
 */
#include "game/ui/UIElementTutorial.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/text/Text.h"
#include "game/base/EventManager.h"
#include "game/combat/player/PlayerInput.h"

namespace Rooftop::Ui {

// A lemniscate of Bernoulli centred on the origin, repeating after 2 pi. With radius 300 and
// heightCoef 1, t = 0 gives x = 300 * sqrt(2), about 424, the far right tip; t = pi/4 gives about
// (200, 141); t = pi/2 gives the crossing at the centre. So the curve reaches further sideways
// than `radius` itself.
Engine::Vector3 UIElementTutorial::LemniscatePoint(float t, float radius, float heightCoef) {
    const float s = std::sin(t), c = std::cos(t);
    const float d = s * s + 1.0f;
    const float r = radius * std::sqrt(2.0f);
    return {r * c / d, heightCoef * r * c * s / d, 0.0f};
}

void UIElementTutorial::Show() {
    if (Engine::Text* hold = HoldLabel.Get()) hold->gameObject()->SetActive(true);
    if (Engine::Transform* hand = InfinityHand.Get()) hand->gameObject()->SetActive(true);
    // "RELEASE" comes once a finger is down.
    if (Engine::Text* release = ReleaseLabel.Get()) release->gameObject()->SetActive(false);
    // Goes last, so the prompts are already in their opening state when the object turns active.
    gameObject()->SetActive(true);
}

void UIElementTutorial::OnEnable() {
    Flow::EventManager::StartListening(Combat::PlayerInput::Input_Start_Event, this, &UIElementTutorial::OnInputStart);
    Flow::EventManager::StartListening(Combat::PlayerInput::Input_End_Event, this, &UIElementTutorial::OnInputEnd);
}

void UIElementTutorial::OnDisable() {
    Flow::EventManager::StopListening(Combat::PlayerInput::Input_Start_Event, this, &UIElementTutorial::OnInputStart);
    Flow::EventManager::StopListening(Combat::PlayerInput::Input_End_Event, this, &UIElementTutorial::OnInputEnd);
}

void UIElementTutorial::Update() {
    Engine::RectTransform* finger = _fingerTransform.Get();
    if (!finger) return;
    // Position depends on the clock and not on the previous frame, so uneven frames cannot make
    // the finger drift off the curve. At the default speed of 2 a full loop takes pi, about 3.1
    // seconds.
    finger->SetLocalPosition(LemniscatePoint(Engine::Time::time() * _speedCoef, _lemniscateRadius, _heightCoef));
}

void UIElementTutorial::OnInputStart(Engine::Vector3, bool) {
    if (!gameObject()->activeInHierarchy()) return;
    if (Engine::Transform* hand = InfinityHand.Get()) hand->gameObject()->SetActive(false);
    if (Engine::Text* hold = HoldLabel.Get()) hold->gameObject()->SetActive(false);
    if (Engine::Text* release = ReleaseLabel.Get()) release->gameObject()->SetActive(true);
}

void UIElementTutorial::OnInputEnd(Engine::Vector3, bool) {
    if (!gameObject()->activeInHierarchy()) return;
    // Only the label goes; the object stays active and keeps listening, and "HOLD" and the hand
    // come back only through Show.
    if (Engine::Text* release = ReleaseLabel.Get()) release->gameObject()->SetActive(false);
}

void UIElementTutorial::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(_fingerTransform);
    map.Remap(HoldLabel);
    map.Remap(ReleaseLabel);
    map.Remap(InfinityHand);
}

}  // namespace Rooftop::Ui
