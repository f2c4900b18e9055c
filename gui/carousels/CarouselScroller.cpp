/*
 * Moves a content rectangle behind a view by wheel, drag, inertia, spring or normalised value, and
 * has rows recycled when an edge runs short. Wheel, drag and the late step first measure view and
 * content in the view's local space, then ask CalculateOffset how far an edge falls short, and
 * move the content through SetContentAnchoredPosition. A successful swap passes through
 * ApplyShift, which also rebases a running drag. LateUpdate adds the movement without a finger and
 * reports changes against the values StorePrevious kept.
 */
#include "gui/carousels/CarouselScroller.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "gui/carousels/ScrollMath.h"
#include "gui/pool/Pool.h"

namespace Brimlow::Gui::Carousels {

using Engine::Bounds;
using Engine::PointerEventData;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Compares without a tolerance, so even the slightest resize of the view counts as a change in
// LateUpdate.
bool SameBounds(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

}  // namespace

// A copy takes the settings, the content reference and the value event. Drag state, saved position
// and swap handlers are not passed on, so a copy recycles nothing until it is given handlers of
// its own.
CarouselScroller::CarouselScroller(const CarouselScroller& other)
    : UIBehaviour(other),
      ICanvasElement(),
      Locked(other.Locked),
      _content(other._content),
      _movement(other._movement),
      _elasticity(other._elasticity),
      _inertia(other._inertia),
      _scrollSensitivity(other._scrollSensitivity),
      _maintainTransform(other._maintainTransform),
      _looped(other._looped),
      _valueChangedEvent(other._valueChangedEvent) {}

CarouselScroller::~CarouselScroller() = default;

void CarouselScroller::RemapReferences(const Engine::CloneMap& map) {
    UIBehaviour::RemapReferences(map);
    map.Remap(_content);
}

void CarouselScroller::PlaceContent() {
    RectTransform* content = Content();
    // With `_maintainTransform` the content keeps the pivot, anchors and position it already has.
    if (!content || _maintainTransform) return;
    content->SetPivot(Vector2(0.5f));
    content->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    content->SetAnchoredPosition(Vector2(0.0f));
}

void CarouselScroller::Start() {
    if (RectTransform* content = Content()) {
        if (auto* group = content->gameObject()->GetComponent<Engine::LayoutGroup>())
            _contentPadding = group->padding();
    }
}

void CarouselScroller::OnEnable() {
    UIBehaviour::OnEnable();
    if (auto* ui = Engine::FindService<Engine::UiSystem>()) ui->RegisterForRebuild(*this);
}

void CarouselScroller::OnDisable() {
    _hasRebuiltLayout = false;
    _dragging = false;
    _dragCursor.reset();
    UIBehaviour::OnDisable();
}

void CarouselScroller::Rebuild(Engine::CanvasUpdate stage) {
    // Sizes are final only after layout, so the earlier stages are ignored. Storing the values
    // here keeps LateUpdate from taking the result of the layout for a movement.
    if (stage != Engine::CanvasUpdate::PostLayout) return;
    UpdateBounds();
    UpdateScrollbars(Vector2(0.0f));
    StorePrevious();
    _hasRebuiltLayout = true;
}

void CarouselScroller::EnsureLayoutHasRebuilt() {
    auto* ui = Engine::FindService<Engine::UiSystem>();
    // Forcing the canvases runs Rebuild, which sets the flag. It must not be done from within a
    // layout rebuild, as that would start a second one inside the first.
    if (!_hasRebuiltLayout && ui && !ui->isRebuildingLayout()) Engine::Canvas::ForceUpdateCanvases();
}

// --- Bounds -----------------------------------------------------------------------------------

void CarouselScroller::UpdateBounds() {
    RectTransform* view = ViewRect();
    Engine::Rect viewRect = view->rect();
    _viewBounds = Bounds(Vector3(viewRect.center(), 0.0f), Vector3(viewRect.width, viewRect.height, 0.0f));
    RectTransform* content = Content();
    if (!content) {
        _contentBounds = Bounds();
        return;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector3 lo = view->InverseTransformPoint(corners[0]);
    Vector3 hi = lo;
    // All four corners are needed: in a rotated or mirrored content any of them can be the lowest
    // or highest.
    for (int i = 1; i < 4; ++i) {
        Vector3 p = view->InverseTransformPoint(corners[i]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _contentBounds = Bounds::FromMinMax(lo, hi);
    // A content smaller than the view takes the view's size, placed by its pivot.
    Vector3 excess = _viewBounds.size() - _contentBounds.size();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        // With a view of 300 and a content at 0..100 with pivot 0, the excess is 200 and the
        // centre goes from 50 to 150, giving 0..300: the left edge stays. With pivot 1 the right
        // edge stays and the bounds are -200..100.
        _contentBounds.center[axis] -= excess[axis] * (content->pivot()[axis] - 0.5f);
        _contentBounds.extents[axis] = _viewBounds.extents[axis];
    }
}

void CarouselScroller::StorePrevious() {
    if (RectTransform* content = Content()) _prevPosition = content->anchoredPosition();
    _prevContentBounds = _contentBounds;
    _prevViewBounds = _viewBounds;
}

// --- Normalised position and scrollbars ---------------------------------------------------------

float CarouselScroller::NormalizedPositionOnAxis(int axis) {
    UpdateBounds();
    float contentSize = _contentBounds.size()[axis];
    float viewSize = _viewBounds.size()[axis];
    // UpdateBounds has widened a small content to the view, so there is no hidden part to divide
    // by; the answer is then one end or the other.
    if (contentSize <= viewSize) return _viewBounds.min()[axis] > _contentBounds.min()[axis] ? 1.0f : 0.0f;
    return (_viewBounds.min()[axis] - _contentBounds.min()[axis]) / (contentSize - viewSize);
}

Vector2 CarouselScroller::normalizedPosition() {
    return {NormalizedPositionOnAxis(0), NormalizedPositionOnAxis(1)};
}
float CarouselScroller::horizontalNormalizedPosition() {
    return NormalizedPositionOnAxis(0);
}
float CarouselScroller::verticalNormalizedPosition() {
    return NormalizedPositionOnAxis(1);
}

void CarouselScroller::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void CarouselScroller::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = Content();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    // 0 lines up the low edges, 1 the high ones. With a view of 0..300 and a content of 500, 200
    // are hidden, so 0.5 puts the content's low edge at -100; a content now at -40 is moved by
    // -60.
    float contentMin = _viewBounds.min()[axis] - value * hidden;
    Vector2 position = content->anchoredPosition();
    float wanted = position[axis] + contentMin - _contentBounds.min()[axis];
    // A difference this small is ignored, and the velocity is kept as well.
    if (std::fabs(position[axis] - wanted) <= 0.01f) return;
    position[axis] = wanted;
    content->SetAnchoredPosition(position);
    // Without this, inertia would carry the content on from the position just set.
    _velocity[axis] = 0.0f;
    UpdateBounds();
}

float CarouselScroller::ScrollbarSize(int axis, Vector2 offset) const {
    float contentSize = _contentBounds.size()[axis];
    if (contentSize <= 0.0f) return 1.0f;
    // A view of 300 on a content of 500 gives 0.6. Pulled 50 past an edge, it gives 250 / 500 =
    // 0.5, so the handle shrinks with the overshoot.
    return Engine::Math::Clamp01((_viewBounds.size()[axis] - std::fabs(offset[axis])) / contentSize);
}

// --- Saved position, handlers, clearing ---------------------------------------------------------

void CarouselScroller::SavePosition(bool resetSavedPositionOnDrag) {
    if (RectTransform* content = Content()) _savedPosition = content->anchoredPosition();
    // When set, the next drag event forgets the saved position, and RestorePosition then leaves
    // the content where the user moved it.
    _resetSavedPositionOnDrag = resetSavedPositionOnDrag;
}

void CarouselScroller::RestorePosition(bool clearAfter) {
    RectTransform* content = Content();
    if (!content || !_savedPosition) return;
    content->SetAnchoredPosition(*_savedPosition);
    if (clearAfter) _savedPosition.reset();
}

void CarouselScroller::SetSwapHandlers(SwapHandler swapForward, SwapHandler swapBackward) {
    _swapForwardHandler = std::move(swapForward);
    _swapBackwardHandler = std::move(swapBackward);
}

void CarouselScroller::Clear() {
    RectTransform* content = Content();
    if (!content) return;
    // Runs from the last child down, because children leave the content during the loop and the
    // lower indices stay valid.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        Engine::GameObject* child = content->GetChild(i)->gameObject();
        auto* pooled = child->GetComponent<GuiPool::PoolComponent>();
        if (pooled && pooled->OwnerPool) {
            pooled->OwnerPool->Unspawn(child);
        } else {
            // Detaching takes the child out of the content at once, whenever the destruction
            // itself happens.
            child->transform()->SetParent(nullptr, false);
            Engine::Object::Destroy(child);
        }
    }
}

// --- Swapping and ScrollTo ----------------------------------------------------------------------

bool CarouselScroller::TrySwap() {
    RectTransform* content = Content();
    if (!content) return false;
    Engine::Rect view = ViewRect()->rect();
    Vector2 anchorMin = content->anchorMin(), anchorMax = content->anchorMax();
    // The view's edges as distances from the content's anchor, the origin its anchored position
    // counts from. In a view 300 wide a left anchor gives 0 and 300, a centred one -150 and 150.
    Vector2 min(-view.width * anchorMin.x, -view.height * anchorMin.y);
    Vector2 max(view.width * (1.0f - anchorMax.x), view.height * (1.0f - anchorMax.y));
    std::optional<Vector2> shift = TrySwap(min, max);
    if (!shift) return false;
    ApplyShift(*shift);
    return true;
}

void CarouselScroller::ApplyShift(Vector2 shift) {
    RectTransform* content = Content();
    Vector2 position = content->anchoredPosition() + shift;
    content->SetAnchoredPosition(position);
    // The drag now counts from the shifted content and the last cursor. With the old start, the
    // next OnDrag would put the content back where it was before the swap.
    _contentStartPosition = position;
    if (_dragCursor) _pointerStartLocalCursor = *_dragCursor;
    UpdateBounds();
    // Stored so that the shift is not measured as movement: a jump of 110 in one frame would
    // otherwise become a huge drag velocity.
    StorePrevious();
}

int CarouselScroller::SwapLimit() const {
    // Bounds the swap loops, since a looped list can go on supplying rows for ever. Five children
    // allow 12 swaps.
    return 2 * Content()->childCount() + 2;
}

Vector2 CarouselScroller::SwapWhileShort(Vector2 offset) {
    if (!HasSwapHandlers()) return offset;
    // Each swap changes the bounds, so the shortfall is worked out anew. What is returned is the
    // part no swap could cover, as at the end of a list that is not looped.
    for (int swaps = 0; swaps < SwapLimit() && offset != Vector2(0.0f) && TrySwap(); ++swaps) {
        offset = CalculateOffset(Vector2(0.0f));
    }
    return offset;
}

void CarouselScroller::ScrollTo(RectTransform* rect, std::function<void()> cb) {
    // On an inactive object nothing is scrolled and `cb` is not called.
    if (!gameObject()->activeInHierarchy()) return;
    _scrollCallback = std::move(cb);
    // A newer request replaces a waiting one along with its callback, so only the last `cb` runs.
    if (_scrollRoutine) StopCoroutine(_scrollRoutine);
    _scrollRoutine = StartCoroutine(ScrollRoutine(Engine::Ref<RectTransform>(rect)));
}

Engine::Routine CarouselScroller::ScrollRoutine(Engine::Ref<RectTransform> rect) {
    co_await Engine::WaitForEndOfFrame{};
    if (RectTransform* target = rect.Get(); target && Content()) {
        ScrollContentToRect(target);
        int limit = SwapLimit();
        // The jump may leave the view short of rows by more than one, so swaps are repeated until
        // none is needed or the limit is met.
        int swaps = 0;
        while (swaps < limit && TrySwap()) ++swaps;
    }
    _scrollRoutine = {};
    // The callback is moved out and the members are cleared before it runs, so it may itself call
    // ScrollTo without its new request being wiped.
    std::function<void()> cb = std::move(_scrollCallback);
    _scrollCallback = nullptr;
    if (cb) cb();
}

// --- Wheel and drags ----------------------------------------------------------------------------

void CarouselScroller::OnScroll(PointerEventData& e) {
    if (Locked || !IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = GetScrollDelta(e.scrollDelta);
    RectTransform* content = Content();
    Vector2 position = content->anchoredPosition() + Vector2(delta.x, -delta.y) * _scrollSensitivity;
    // The bounds still show the content in its old place, so CalculateOffset is given the move to
    // come and returns its correction. An elastic content may pass the edge here; LateUpdate
    // brings it back.
    if (_movement == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

bool CarouselScroller::TakesDrag(const PointerEventData& e) const {
    return e.button == PointerEventData::InputButton::Left && !Locked && IsActive();
}

void CarouselScroller::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) _velocity = Vector2(0.0f);
}

void CarouselScroller::OnBeginDrag(PointerEventData& e) {
    // A second finger does not restart a drag in progress; its events are ignored until the first
    // one lifts.
    if (!TakesDrag(e) || _dragging) return;
    BeginDrag(e);
}

void CarouselScroller::BeginDrag(const PointerEventData& e) {
    UpdateBounds();
    _pointerStartLocalCursor = Vector2(0.0f);
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.pressEventCamera(),
                                                                     _pointerStartLocalCursor);
    _contentStartPosition = Content()->anchoredPosition();
    _dragging = true;
    _dragPointer = e.pointerId;
}

void CarouselScroller::OnDrag(PointerEventData& e) {
    if (_resetSavedPositionOnDrag && _savedPosition) _savedPosition.reset();
    if (!TakesDrag(e)) return;
    // A finger still dragging when the one that drove the drag lifted takes over from here.
    if (!_dragging) BeginDrag(e);
    if (e.pointerId != _dragPointer) return;
    Vector2 cursor;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.pressEventCamera(),
                                                                          cursor)) {
        return;
    }
    _dragCursor = cursor;
    UpdateBounds();
    RectTransform* content = Content();
    Vector2 position = _contentStartPosition + (cursor - _pointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    if (offset != Vector2(0.0f) && HasSwapHandlers()) {
        // The content has to be moved before swapping, as TrySwap reads its actual position. A
        // swap shifts it again, so `position` is read back afterwards.
        SetContentAnchoredPosition(position);
        offset = SwapWhileShort(CalculateOffset(Vector2(0.0f)));
        position = content->anchoredPosition();
    }
    // Adding the offset puts the short edge exactly on the view's edge. An elastic content then
    // has RubberDelta taken off, which makes it give way to the finger instead of stopping dead.
    position += offset;
    if (_movement == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], _viewBounds.size()[axis]);
        }
    }
    SetContentAnchoredPosition(position);
}

void CarouselScroller::OnEndDrag(PointerEventData& e) {
    // `Locked` is not asked here, so a drag also ends when the scroller was locked while it ran.
    if (e.button != PointerEventData::InputButton::Left || !_dragging || e.pointerId != _dragPointer) return;
    _dragging = false;
    _dragCursor.reset();
}

void CarouselScroller::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = Content();
    // The correction comes before the comparison, so a move on the blocked axis alone counts as no
    // move.
    CorrectAnchoredPosition(position);
    if (position == content->anchoredPosition()) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

// --- The late step ------------------------------------------------------------------------------

void CarouselScroller::LateUpdate() {
    if (_firstTime) {
        _firstTime = false;
        return;
    }
    RectTransform* content = Content();
    if (!content || content->childCount() == 0) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float dt = Engine::Time::unscaledDeltaTime();
    Vector2 offset = SwapWhileShort(CalculateOffset(Vector2(0.0f)));
    if (!_dragging && (offset != Vector2(0.0f) || _velocity != Vector2(0.0f))) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movement == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                // The spring aims at the position where the edge is met and keeps its speed in
                // `_velocity` between frames. It goes before inertia on an axis that is short.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
                _velocity[axis] = speed;
            } else if (_inertia.Condition) {
                _velocity[axis] = Decelerate(_velocity[axis], _inertia.Value, dt);
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_velocity != Vector2(0.0f) && _movement == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // A frame of no time says nothing about speed.
    if (_dragging && _inertia.Condition && dt > 0.0f) {
        Vector2 measured = (content->anchoredPosition() - _prevPosition) / dt;
        // The newest speed weighs more the longer the frame: at 0.02 s a move of 4 is 200 a second
        // and counts for a fifth, so from rest the velocity becomes 40. From 0.1 s on it replaces
        // the old one.
        _velocity = glm::mix(_velocity, measured, Engine::Math::Clamp01(dt * 10.0f));
    }
    Vector2 moved = content->anchoredPosition() - _prevPosition;
    // The distance is squared: a move of 0.3 gives 0.09 and is passed over, one of 0.4 gives 0.16
    // and is reported. Smaller moves add up, since the previous values are stored only on a
    // report, a swap or a rebuild.
    if (!SameBounds(_viewBounds, _prevViewBounds) || _contentBounds.size() != _prevContentBounds.size() ||
        glm::dot(moved, moved) > 0.1f) {
        UpdateScrollbars(offset);
        _valueChangedEvent.Invoke(normalizedPosition());
        // The content bounds include the padding, while the horizontal check leaves it out, so a
        // row can be due here although the offset was zero. It is then recycled before a gap
        // shows.
        TrySwap();
        StorePrevious();
    }
}

}  // namespace Brimlow::Gui::Carousels
