#pragma once
// The carousels' scroll view: a content rectangle moved inside this object's rectangle (the
// view) by drags, the wheel and a coasting velocity, with elastic, clamped or free edges and
// scrollbars. When the content runs short at one end it asks a swap handler (installed by a
// carousel model) to move an item across from the other end, and shifts the content by that
// item's size so that the picture stays still: a fixed set of items then scrolls through any
// number of records.
//
// One finger drives a drag at a time: the first that begins it; another finger that keeps
// dragging when it lifts takes over from where the content stands. Positions are local units
// of the view; velocities are units per second; the late step runs on unscaled time.

#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/canvas/CanvasElement.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/UiEvent.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Brimlow::Gui::Carousels {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A value with an on/off switch.
struct ConditionalFloat {
    bool Condition = true;
    float Value = 0.135f;
};

// Moves one item (or row) across and answers its size, or nothing when no item moved.
using SwapHandler = std::function<std::optional<Engine::Vector2>()>;

class CarouselScroller : public Engine::UIBehaviour,
                         public Engine::ICanvasElement,
                         public Engine::IInitializePotentialDragHandler,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler,
                         public Engine::IScrollHandler {
public:
    ~CarouselScroller() override;

    Engine::RectTransform* Content() const { return _content.Get(); }
    // Places the content as this kind of scroller wants it (unless MaintainTransform).
    void SetContent(Engine::RectTransform* content) {
        _content = content;
        PlaceContent();
    }
    MovementType Movement() const { return _movement; }
    void SetMovement(MovementType movement) { _movement = movement; }
    // Seconds of the elastic return.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia.Condition; }
    void SetInertia(bool on) { _inertia.Condition = on; }
    // Fraction of the coasting velocity kept per second.
    float DecelerationRate() const { return _inertia.Value; }
    void SetDecelerationRate(float rate) { _inertia.Value = rate; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }
    bool Looped() const { return _looped; }
    void SetLooped(bool looped) { _looped = looped; }
    bool MaintainTransform() const { return _maintainTransform; }
    void SetMaintainTransform(bool keep) { _maintainTransform = keep; }
    // Ignores wheel and drags while set.
    bool Locked = false;
    // Raised with the normalised position when the content moved or a box changed.
    Engine::UiEvent<Engine::Vector2>& ValueChangedEvent() { return _valueChangedEvent; }
    Engine::Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Engine::Vector2 unitsPerSecond) { _velocity = unitsPerSecond; }
    bool Dragging() const { return _dragging; }
    Engine::RectTransform* ViewRect() const { return rectTransform(); }

    Engine::Vector2 normalizedPosition();
    void SetNormalizedPosition(Engine::Vector2 value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Stores the content position; with the flag, the next drag forgets it.
    void SavePosition(bool resetSavedPositionOnDrag);
    void RestorePosition(bool clearAfter);
    void SetSwapHandlers(SwapHandler swapForward, SwapHandler swapBackward);
    // Every child of the content, last first: pooled ones go back to their pool, others are destroyed.
    void Clear();
    // At the end of the frame, brings `rect` (a child of the content) to the view's start edge,
    // then swaps until nothing more moves; then calls `cb`. Nothing happens on an inactive object.
    void ScrollTo(Engine::RectTransform* rect, std::function<void()> cb);
    void StopMovement() { _velocity = Engine::Vector2(0.0f); }
    // One swap if the content runs short at an end; true when it moved an item.
    bool TrySwap();

    bool IsActive() const override { return UIBehaviour::IsActive() && _content; }

    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnScroll(Engine::PointerEventData& e) override;

    void Rebuild(Engine::CanvasUpdate stage) override;
    Engine::Component* owner() override { return this; }

protected:
    CarouselScroller() = default;
    CarouselScroller(const CarouselScroller& other);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override;

    // Puts the content's pivot and anchors where this kind of scroller wants them (at creation).
    virtual void PlaceContent();
    // Moves the content so that `rect` sits at the view's start edge.
    virtual void ScrollContentToRect(Engine::RectTransform* rect) { (void)rect; }
    // The wheel's step along the axes this scroller moves on.
    virtual Engine::Vector2 GetScrollDelta(Engine::Vector2 wheel) const { return wheel; }
    // Keeps the axes this scroller does not move on.
    virtual void CorrectAnchoredPosition(Engine::Vector2& position) const { (void)position; }
    // The shift of the content after a swap at the view's extent [min, max] in the content's
    // anchor space, or nothing.
    virtual std::optional<Engine::Vector2> TrySwap(Engine::Vector2 min, Engine::Vector2 max) = 0;
    virtual void UpdateScrollbars(Engine::Vector2 offset) { (void)offset; }
    // How far the content, moved by `delta`, would have to move back to meet the view's edges.
    virtual Engine::Vector2 CalculateOffset(Engine::Vector2 delta) const {
        (void)delta;
        return Engine::Vector2(0.0f);
    }

    void SetContentAnchoredPosition(Engine::Vector2 position);
    void UpdateBounds();
    // Forces a layout pass now when none has completed since enabling.
    void EnsureLayoutHasRebuilt();
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPositionOnAxis(int axis);
    // Scrollbar size for an axis: the part of the content the view shows (1 with no content size).
    float ScrollbarSize(int axis, Engine::Vector2 offset) const;
    // The content layout group's insets, taken at the first frame.
    const Engine::RectOffset& ContentPadding() const { return _contentPadding; }
    // Moves the content by a swap's shift and keeps the drag going from there.
    void ApplyShift(Engine::Vector2 shift);
    SwapHandler& SwapForwardHandler() { return _swapForwardHandler; }
    SwapHandler& SwapBackwardHandler() { return _swapBackwardHandler; }

    const Engine::Bounds& ContentBounds() const { return _contentBounds; }
    const Engine::Bounds& ViewBounds() const { return _viewBounds; }

private:
    bool HasSwapHandlers() const { return _swapForwardHandler || _swapBackwardHandler; }
    // Each swap moves one item of the content across; more swaps than twice the items can only
    // be handlers that undo each other, which must not hold the frame forever.
    int SwapLimit() const;
    // Recycles items while the content runs short at an end (an `offset` from the view's
    // edges), so that no rubber band or elastic return shows where more records follow.
    // Answers the offset that is left.
    Engine::Vector2 SwapWhileShort(Engine::Vector2 offset);
    bool TakesDrag(const Engine::PointerEventData& e) const;
    void BeginDrag(const Engine::PointerEventData& e);
    void StorePrevious();
    Engine::Routine ScrollRoutine(Engine::Ref<Engine::RectTransform> rect);

    Engine::Ref<Engine::RectTransform> _content;
    Engine::RectOffset _contentPadding;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    ConditionalFloat _inertia;
    float _scrollSensitivity = 1.0f;
    bool _maintainTransform = false;
    bool _looped = false;
    Engine::UiEvent<Engine::Vector2> _valueChangedEvent;

    Engine::Vector2 _pointerStartLocalCursor{0.0f};
    Engine::Vector2 _contentStartPosition{0.0f};
    std::optional<Engine::Vector2> _savedPosition;
    bool _resetSavedPositionOnDrag = false;
    Engine::Bounds _contentBounds, _viewBounds;
    Engine::Vector2 _velocity{0.0f};
    bool _dragging = false;
    int _dragPointer = 0;  // the finger driving the drag, while dragging
    Engine::Vector2 _prevPosition{0.0f};
    Engine::Bounds _prevContentBounds, _prevViewBounds;
    bool _hasRebuiltLayout = false;
    std::optional<Engine::Vector2> _dragCursor;
    SwapHandler _swapForwardHandler, _swapBackwardHandler;
    Engine::Coroutine _scrollRoutine;
    std::function<void()> _scrollCallback;
    bool _firstTime = true;
};

}  // namespace Brimlow::Gui::Carousels
