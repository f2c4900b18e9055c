#pragma once
// The framework's button: a short press-and-release scale animation about a chosen pivot, a long
// press that swallows the click after it, a before-click event that runs ahead of the click
// listeners, and locks by several owners (disabled while any owner holds one). Tutorial code finds
// it by TutorialName. The press animation and the long press run on real time, so the button
// answers while the game is paused.

#include <functional>
#include <vector>

#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "gui/pool/IPoolable.h"

namespace Brimlow::Gui::Widgets {

class SpecialButton : public Engine::Button, public GuiPool::IPoolable {
public:
    static constexpr float kPressSeconds = 0.05f;  // real seconds of each scale step

    SpecialButton() = default;
    SpecialButton(const SpecialButton& other);

    // Authored.
    std::string TutorialName;
    bool LockOnBatch = true;            // for tutorial code
    bool DesaturateTextOnLock = false;  // for tutorial code
    bool HandlesLongPress = false;
    float LongPressTimeout = 1.0f;                   // real seconds of a long press
    std::string ClickSound;                          // for the sound layer
    Engine::Ref<Engine::RectTransform> ScaleTarget;  // own transform when empty
    Engine::UiEvent<> onLongPress;
    bool EnableAnimation = true;
    Engine::Vector2 AnimationPivot{0.5f, 0.5f};  // point of ScaleTarget (normalised) kept in place
    Engine::Vector3 _settingMinAnimationScale{0.95f};
    Engine::Vector3 _settingNormalAnimationScale{1.0f};
    Engine::Vector3 _settingMaxAnimationScale{1.05f};

    void SetButtonName(const std::string& tutName) { TutorialName = tutName; }
    // The first button under `root` (inactive ones included) carrying `tutName`; null when none.
    static SpecialButton* FindByTutorialName(const Engine::GameObject* root, const std::string& tutName);
    // A lock by `lockOwner` (any identity); the button is enabled exactly when no owner is left.
    void Lock(bool locked, const void* lockOwner);
    bool IsLocked() const { return !_locks.empty(); }
    using ListenerId = Engine::UiEvent<>::ListenerId;
    ListenerId AddBeforeClickListner(std::function<void()> action) {
        return _beforeClick.AddListener(std::move(action));
    }
    void RemoveBeforeClickListner(ListenerId id) { _beforeClick.RemoveListener(id); }
    void OnSpawn() override {}
    void OnUnspawn() override {}

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

    // The anchored position that keeps AnimationPivot in place when the target's scale goes from
    // `current` to `next`.
    Engine::Vector2 CorrectedPosition(Engine::Vector3 current, Engine::Vector3 next) const;
    Engine::Vector3 RestScale() const { return _normalAnimationScale; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::RectTransform* Target() const;
    Engine::Routine LongPress();
    Engine::Routine ScaleAnimation(Engine::Vector3 from, Engine::Vector3 to, float time, std::function<void()> finish);
    void StartScale(Engine::Vector3 from, Engine::Vector3 to, float time, std::function<void()> finish);
    void CancelLongPress();

    std::vector<const void*> _locks;
    bool _held = false;
    Engine::UiEvent<> _beforeClick;
    Engine::Vector3 _minAnimationScale{0.0f}, _normalAnimationScale{0.0f}, _maxAnimationScale{0.0f};
    bool _pointerPressed = false;
    Engine::Coroutine _scaleAnimation;
    Engine::Coroutine _longPress;
};

}  // namespace Brimlow::Gui::Widgets
