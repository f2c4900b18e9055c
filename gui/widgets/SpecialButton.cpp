/*
 * Turns pointer events into a scale animation, a long press and a filtered click. A press starts
 * the long-press timer and the shrink; the release cancels the timer and chains a grow and a
 * settle. A long press that has fired leaves a flag that drops the following click, and the next
 * press clears it. Each of the two coroutines has one handle, stopped before a new one starts.
 */
#include "gui/widgets/SpecialButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/events/EventData.h"

namespace Brimlow::Gui::Widgets {

// Locks, before-click listeners, captured scales and running coroutines are left out, so a copy
// measures its own rest scale at its first animated press.
SpecialButton::SpecialButton(const SpecialButton& other)
    : Engine::Button(other),
      TutorialName(other.TutorialName),
      LockOnBatch(other.LockOnBatch),
      DesaturateTextOnLock(other.DesaturateTextOnLock),
      HandlesLongPress(other.HandlesLongPress),
      LongPressTimeout(other.LongPressTimeout),
      ClickSound(other.ClickSound),
      ScaleTarget(other.ScaleTarget),
      onLongPress(other.onLongPress),
      EnableAnimation(other.EnableAnimation),
      AnimationPivot(other.AnimationPivot),
      _settingMinAnimationScale(other._settingMinAnimationScale),
      _settingNormalAnimationScale(other._settingNormalAnimationScale),
      _settingMaxAnimationScale(other._settingMaxAnimationScale) {}

void SpecialButton::RemapReferences(const Engine::CloneMap& map) {
    Engine::Button::RemapReferences(map);
    map.Remap(ScaleTarget);
}

Engine::RectTransform* SpecialButton::Target() const {
    return ScaleTarget.Get();
}

void SpecialButton::Awake() {
    Engine::Button::Awake();
    if (!ScaleTarget) ScaleTarget.Reset(dynamic_cast<Engine::RectTransform*>(transform()));
}

void SpecialButton::Start() {
    Engine::Button::Start();
    if (Engine::QualitySettings::GetQualityLevel() == 0) EnableAnimation = false;
}

SpecialButton* SpecialButton::FindByTutorialName(const Engine::GameObject* root, const std::string& tutName) {
    // Without the empty check, a blank name would match the first button that has no TutorialName.
    if (!root || tutName.empty()) return nullptr;
    for (SpecialButton* button : root->GetComponentsInChildren<SpecialButton>(true)) {
        if (button->TutorialName == tutName) return button;
    }
    return nullptr;
}

// An owner is stored once however often it locks, so one unlock releases it. With A locking twice
// and B once, unlocking A leaves B and the button stays disabled.
void SpecialButton::Lock(bool locked, const void* lockOwner) {
    auto it = std::find(_locks.begin(), _locks.end(), lockOwner);
    if (locked && it == _locks.end()) _locks.push_back(lockOwner);
    if (!locked && it != _locks.end()) _locks.erase(it);
    SetEnabled(_locks.empty());
}

Engine::Vector2 SpecialButton::CorrectedPosition(Engine::Vector3 current, Engine::Vector3 next) const {
    Engine::RectTransform* target = Target();
    if (!target) return {};
    const Engine::Rect r = target->rect();
    const Engine::Vector2 delta{current.x - next.x, current.y - next.y};
    // With width 100, pivot x 0, AnimationPivot x 0.5 and scale 1 to 0.95, x shifts by 0.05 * 100
    // * 0.5 = 2.5, which puts the centre back at 50.
    return target->anchoredPosition() + delta * Engine::Vector2(r.width, r.height) * (AnimationPivot - target->pivot());
}

Engine::Routine SpecialButton::LongPress() {
    co_await Engine::WaitForSecondsRealtime{LongPressTimeout};
    _longPress = {};
    _held = true;
    onLongPress.Invoke();
}

void SpecialButton::CancelLongPress() {
    if (_longPress) StopCoroutine(_longPress);
    _longPress = {};
}

void SpecialButton::OnPointerDown(Engine::PointerEventData& e) {
    if (HandlesLongPress) {
        _held = false;
        CancelLongPress();
        if (gameObject()->activeInHierarchy()) _longPress = StartCoroutine(LongPress());
    }
    Engine::Button::OnPointerDown(e);
    if (!EnableAnimation || !IsInteractable() || !Target()) return;
    _pointerPressed = true;
    // Zero means not captured yet. The rest scale is read once, since on later presses the target
    // may be mid-animation. A target at scale 2 with the default settings gives 1.9, 2 and 2.1.
    if (_normalAnimationScale == Engine::Vector3(0.0f)) {
        _normalAnimationScale = _settingNormalAnimationScale * Target()->localScale();
        _minAnimationScale = _settingMinAnimationScale * _normalAnimationScale;
        _maxAnimationScale = _settingMaxAnimationScale * _normalAnimationScale;
    }
    StartScale(_normalAnimationScale, _minAnimationScale, kPressSeconds, nullptr);
}

void SpecialButton::OnPointerUp(Engine::PointerEventData& e) {
    if (HandlesLongPress) CancelLongPress();
    Engine::Button::OnPointerUp(e);
    if (!EnableAnimation || !IsInteractable() || !Target() || _normalAnimationScale == Engine::Vector3(0.0f)) return;
    // The flag falls only after the settle step, so a disable anywhere in the chain still restores
    // the rest scale.
    StartScale(_minAnimationScale, _maxAnimationScale, kPressSeconds, [this] {
        StartScale(_maxAnimationScale, _normalAnimationScale, kPressSeconds, [this] { _pointerPressed = false; });
    });
}

void SpecialButton::OnPointerExit(Engine::PointerEventData& e) {
    CancelLongPress();
    Engine::Button::OnPointerExit(e);
}

void SpecialButton::OnPointerClick(Engine::PointerEventData& e) {
    if (HandlesLongPress && _held) return;
    // Checked ahead of the event so that before-click listeners stay silent on a disabled button.
    if (!IsActive() || !IsInteractable()) return;
    _beforeClick.Invoke();
    Engine::Button::OnPointerClick(e);
}

void SpecialButton::StartScale(Engine::Vector3 from, Engine::Vector3 to, float time, std::function<void()> finish) {
    // A stopped animation never calls its finish, so a new press also cuts off the rest of a
    // release chain.
    if (_scaleAnimation) StopCoroutine(_scaleAnimation);
    _scaleAnimation = {};
    if (!gameObject()->activeInHierarchy()) return;
    _scaleAnimation = StartCoroutine(ScaleAnimation(from, to, time, std::move(finish)));
}

Engine::Routine SpecialButton::ScaleAnimation(Engine::Vector3 from, Engine::Vector3 to, float time,
                                              std::function<void()> finish) {
    Engine::RectTransform* target = Target();
    if (!target) co_return;
    float elapsed = 0.0f;
    const Engine::Vector3 current = target->localScale();
    // Both end points come from the scale and position found at the start, so an interrupted
    // animation doesn't pile up drift.
    const Engine::Vector2 positionFrom = CorrectedPosition(current, from);
    const Engine::Vector2 positionTo = CorrectedPosition(current, to);
    const Engine::Vector2 gap = positionTo - positionFrom;
    const bool moving = gap.x * gap.x + gap.y * gap.y >= 0.001f;
    float fraction = 0.0f;
    while (fraction <= 1.0f) {
        // Steps of 0.02 s over 0.05 s give 0, 0.4, 0.8 and 1.2; the last is clamped to 1, landing
        // exactly on the end scale. A zero time lands there on the first pass.
        fraction = time > 0.0f ? elapsed / time : 2.0f;
        const float f = std::min(1.0f, fraction);
        // The target may be destroyed between frames, which would leave the raw pointer dangling.
        if (!ScaleTarget) co_return;
        target->SetLocalScale(from + (to - from) * f);
        if (moving) target->SetAnchoredPosition(positionFrom + gap * f);
        co_await Engine::WaitForNextFrame{};
        elapsed += Engine::Time::unscaledDeltaTime();
    }
    // Cleared before finish, which may start the next scale: otherwise StartScale would stop the
    // very coroutine that is calling it.
    _scaleAnimation = {};
    if (finish) finish();
}

void SpecialButton::OnDisable() {
    Engine::Button::OnDisable();
    _scaleAnimation = {};
    _longPress = {};
    Engine::RectTransform* target = Target();
    if (_pointerPressed && target) {
        // Position goes first, because the correction needs the scale still in effect.
        target->SetAnchoredPosition(CorrectedPosition(target->localScale(), _normalAnimationScale));
        target->SetLocalScale(_normalAnimationScale);
    }
    _pointerPressed = false;
}

void SpecialButton::OnDestroy() {
    Engine::Button::OnDestroy();
    _beforeClick.RemoveAllListeners();
}

}  // namespace Brimlow::Gui::Widgets
