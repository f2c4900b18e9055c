/*
 * Animates a pop-up from one countdown. ShowMoney sets the text and pool, Begin resets the state
 * and places the object, and Update derives opacity and height from the time left, then gives the
 * object back to its pool. Awake must have run first for the fade to have its canvas group.
 */
#include "game/ui/MoneyUI.h"

#include <string>

#include "common/core/Pool.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/text/Text.h"

namespace Rooftop::Ui {

using Engine::Math::InverseLerp;

// Text is copied as a reference to the source's label, which RemapReferences then turns to the
// clone's own.
MoneyUI::MoneyUI(const MoneyUI& other)
    : Engine::Behaviour(other),
      Time(other.Time),
      Height(other.Height),
      FadePosition(other.FadePosition),
      FadeOutDelay(other.FadeOutDelay),
      Text(other.Text) {}

void MoneyUI::Awake() {
    // A canvas group already on the object is reused.
    _canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
    _canvasGroup->SetAlpha(0.0f);
    _canvasGroup->blocksRaycasts = false;  // a pop-up never takes a tap meant for the game
    _mainCamera = Engine::Camera::main();
}

void MoneyUI::ShowMoney(int reward, Engine::Vector3 position, Quillon::Common::Pool* moneyPool) {
    _pool = moneyPool;
    if (Engine::Text* label = Text.Get()) label->SetText("+" + std::to_string(reward));
    Begin(position);
}

void MoneyUI::TestShow() {
    Begin(Engine::Vector3(0.0f));
}

void MoneyUI::Begin(Engine::Vector3 position) {
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
    _animate = true;
    _timer = Time;
    _prevAlpha = 0.0f;
    _prevPosProg = 0.0f;
    PlaceAtScreenPoint(position);
    // Read after placing, since the rise is measured from this point.
    _startLocalPos = transform()->localPosition();
}

// The screen point of the world position, turned into the local point of the parent rectangle.
void MoneyUI::PlaceAtScreenPoint(Engine::Vector3 world) {
    if (!_mainCamera) _mainCamera = Engine::Camera::main();
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
    auto* parent = rect ? dynamic_cast<Engine::RectTransform*>(rect->parent()) : nullptr;
    // Without a camera or a parent rectangle the pop-up stays where it was and still animates.
    if (!_mainCamera || !parent) return;
    const Engine::Vector3 screen = _mainCamera->WorldToScreenPoint(world);
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y}, nullptr,
                                                                          local)) {
        return;
    }
    rect->SetLocalPosition({local.x, local.y, 0.0f});
}

void MoneyUI::Update() {
    if (!_animate) return;
    // Written as a negation so that a timer that is not a number also ends the animation.
    if (!(_timer > 0.0f)) {
        _animate = false;
        if (_pool) _pool->Unspawn(gameObject());
        return;
    }
    _timer -= Engine::Time::deltaTime();
    // With Time 1 and 0.75 seconds left, p is 0.25.
    const float p = InverseLerp(Time, 0.0f, _timer);  // 0 at the start, 1 at the end
    float alpha = _prevAlpha;
    float rise = _prevPosProg;
    if (p < FadePosition) {
        alpha = InverseLerp(0.0f, FadePosition, p);
        rise = p;
    }
    // With the defaults this is 0.2 + 0.8 * 0.5 = 0.6. From 0.2 to 0.6 neither branch runs, so the
    // last alpha and rise are kept.
    const float fadeOutStart = FadePosition + (1.0f - FadePosition) * FadeOutDelay;
    if (p > fadeOutStart) {
        alpha = 1.0f - InverseLerp(fadeOutStart, 1.0f, p);
        rise = InverseLerp(FadePosition, 1.0f, p);
    }
    _prevAlpha = alpha;
    _prevPosProg = rise;
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
    const Engine::Vector3 top = _startLocalPos + Engine::Vector3(0.0f, Height, 0.0f);
    transform()->SetLocalPosition(_startLocalPos + (top - _startLocalPos) * rise);
}

void MoneyUI::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(Text);
    map.Remap(_canvasGroup);
}

}  // namespace Rooftop::Ui
