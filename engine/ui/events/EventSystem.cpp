/*
 * Turns touches into ordered handler calls by keeping one record per finger. Process hands each
 * touch to ProcessTouch, which refreshes the finger's record, hit-tests its position, and then
 * runs either the release or the hover and drag steps, after the press step if the touch just
 * began. The press stores in the record which objects took the press and the drag, and later
 * frames read them back to address drag, up, click and end drag. Handlers run in the middle of
 * these steps and may change the record, the selection or the enabled state, so several values are
 * looked up again after a call.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {
namespace {

// Longest gap between two presses of one finger, measured from press to press, for the second to
// raise the click count.
constexpr float kDoubleClickSeconds = 0.3f;

// The nearest object that is `a` or a parent of it and also `b` or a parent of it.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Climbing from `a` and stopping at the first ancestor that also holds `b` gives the deepest
    // shared object. Objects in separate hierarchies share none and give null.
    for (Transform* t = a->transform(); t; t = t->parent()) {
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    UiSystem* ui = FindService<UiSystem>();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    Service<UiSystem>().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    // The service may already be gone at shutdown, so it is looked up and tested here, unlike in
    // OnEnable.
    if (UiSystem* ui = FindService<UiSystem>()) ui->RemoveEventSystem(this);
    // Pointers and the selection are forgotten without events: this may be the scene's teardown.
    _pointers.clear();
    _lastPress.clear();
    _selected = nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A select or deselect handler that changes the selection would nest a second change inside
    // the first, so such calls are refused with an error.
    if (_selecting) {
        Debug::LogError("EventSystem: selecting '" + (selected ? selected->name() : std::string("nothing")) +
                        "' while a selection change is being sent; ignored");
        return;
    }
    if (selected == _selected.Get()) return;
    _selecting = true;
    BaseEventData e(this);
    ExecuteEvents::Execute<IDeselectHandler>(_selected.Get(), [&](IDeselectHandler& h) { h.OnDeselect(e); });
    // Assigned between the two events: OnDeselect still sees the old object as the current
    // selection, and OnSelect already sees the new one.
    _selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(e); });
    _selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    const PointerEventData* data = pointerData(fingerId);
    return data && data->pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::pointerData(int fingerId) const {
    auto it = _pointers.find(fingerId);
    // Entries outlive their touch, so finding one is not enough; the down flag tells a live touch
    // from leftover data.
    return it == _pointers.end() || !it->second.down ? nullptr : &it->second.data;
}

bool EventSystem::Hit(const std::vector<UiHitEntry>& hits, std::size_t index, Vector2 screen, RaycastResult& result) {
    const UiHitEntry& h = hits[index];
    Graphic* g = h.graphic.Get();
    GraphicRaycaster* raycaster = h.raycaster.Get();
    // The hit list dates from the last canvas update. A graphic or raycaster may have been
    // destroyed or disabled since, so the live state is checked again here.
    if (!g || !raycaster || !h.blocksRaycasts || !g->raycastTarget() || !g->isActiveAndEnabled() ||
        !raycaster->isActiveAndEnabled()) {
        return false;
    }
    if (h.clipped && !h.clipRect.Contains(screen)) return false;
    if (raycaster->ignoreReversedGraphics) {
        Vector3 origin, direction;
        RectTransformUtility::ScreenPointToRay(h.camera, screen, origin, direction);
        // The ray runs away from the viewer. A graphic whose forward axis points against it
        // (negative dot) shows its back; an edge-on one (zero) still counts as facing.
        if (glm::dot(direction, g->transform()->rotation() * Vector3(0, 0, 1)) < 0.0f) return false;
    }
    // The graphic's own test is virtual and comes last, after the simpler rejections. `result` is
    // written only once every test has passed.
    if (!g->Raycast(screen, h.camera)) return false;
    result.gameObject = g->gameObject();
    result.graphic = g;
    result.camera = h.camera;
    result.sortingOrder = h.sortingOrder;
    result.depth = static_cast<int>(index);
    result.screenPosition = screen;
    return true;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) const {
    results.clear();
    UiSystem* ui = FindService<UiSystem>();
    if (!ui) return;
    const std::vector<UiHitEntry>& hits = ui->hitOrder();
    RaycastResult r;
    // The index is tested before it is decremented, so the body sees size-1 down to 0, and an
    // empty list is skipped without the unsigned index wrapping inside the loop.
    for (std::size_t i = hits.size(); i-- > 0;) {
        if (Hit(hits, i, screen, r)) results.push_back(r);
    }
}

RaycastResult EventSystem::FirstHit(const std::vector<UiHitEntry>& hits, Vector2 screen) {
    RaycastResult r;
    for (std::size_t i = hits.size(); i-- > 0;) {
        if (Hit(hits, i, screen, r)) return r;
    }
    return {};
}

void EventSystem::Process(const std::vector<Touch>& touches, const std::vector<UiHitEntry>& hits) {
    for (const Touch& t : touches) {
        if (!isActiveAndEnabled()) return;  // a handler may have switched the event system off
        ProcessTouch(t, hits);
    }
}

void EventSystem::ProcessTouch(const Touch& touch, const std::vector<UiHitEntry>& hits) {
    bool pressed = touch.phase == TouchPhase::Began;
    bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    auto it = _pointers.find(touch.fingerId);
    // Starts a clean record at a press, and also for a finger first seen in mid-touch. The latter
    // gets no ProcessPress, so it can hover but has no press or drag object.
    if (pressed || it == _pointers.end() || !it->second.down) {
        if (it == _pointers.end()) it = _pointers.emplace(touch.fingerId, TrackedPointer{PointerEventData(this)}).first;
        PointerEventData fresh(this);
        fresh.pointerId = touch.fingerId;
        fresh.position = touch.position;
        fresh.hovered.swap(it->second.data.hovered);  // its storage, not its contents
        fresh.hovered.clear();
        it->second.data = std::move(fresh);
        it->second.down = true;
    }
    PointerEventData& data = it->second.data;
    // Must be computed before the position is overwritten. A record made just above already holds
    // the touch position, so its first delta is zero.
    data.delta = pressed ? Vector2(0.0f) : touch.position - data.position;
    data.position = touch.position;
    data.pointerCurrentRaycast = FirstHit(hits, touch.position);
    if (pressed) ProcessPress(data);
    if (released) {
        ProcessRelease(data, touch.phase == TouchPhase::Canceled);
        // The release may have run code that cleared the pointers.
        if (auto up = _pointers.find(touch.fingerId); up != _pointers.end()) up->second.down = false;
        return;
    }
    // Hover is updated before the drag, so drag handlers see the object now under the finger.
    // After a press this call normally finds nothing changed. A releasing touch returned earlier,
    // so its last movement sends no drag.
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Runs before the down event, so a down handler that selects its object does not have that
    // selection cleared again.
    DeselectIfSelectionChanged(over);
    HandlePointerExitAndEnter(data, over);  // a finger enters what it touches

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler, the click handler becomes the pressed object, because the release
    // clicks only when the pressed object is also the nearest click handler under the finger.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    LastPress& last = _lastPress[data.pointerId];
    // Each gap is measured from the previous press, not from the first. Presses on one object at
    // 1.0, 1.2 and 1.4 s count 1, 2, 3; another at 1.8 s comes 0.4 s later and counts 1 again.
    // Pressing a different object or nothing also restarts at 1.
    bool repeat = pressed && pressed == last.object.Get() && now - last.time < kDoubleClickSeconds;
    last.count = repeat ? last.count + 1 : 1;
    last.object = pressed;
    last.time = now;
    data.clickCount = last.count;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // Begin drag, drag and end drag all go to this object. It is chosen by IDragHandler alone, so
    // an object with only a begin or end handler is not picked.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, bool canceled) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* pressed = data.pointerPress.Get();
    // Up goes to the object that took the press, wherever the finger lifts.
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A cancelled touch (the system took it) neither clicks nor drops.
    if (!canceled) {
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (pressed && pressed == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (data.pointerDrag && data.dragging) {
            // The drag object and the dragging flag are still set here, so the drop handler can
            // read what was dropped on it.
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
        }
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // Outside the cancel test on purpose: a cancelled drag still gets its end event, so the
    // dragged object can finish.
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
    HandlePointerExitAndEnter(data, nullptr);  // a lifted finger leaves
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths, which needs no square root. With a threshold of 10, a move of
        // (6, 7) gives 85 < 100 and waits; (6, 8) gives 100 and begins the drag.
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A drag ends the press: no click follows, and another pressed object is released now.
        data.eligibleForClick = false;
        if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that the release does not send this object a second up event.
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // Read again because the begin-drag or up handler may have destroyed the object or cleared the
    // drag.
    if (GameObject* still = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    // Both null with hovered objects left means the entered object was destroyed; its surviving
    // parents must still get their exits.
    if (old == newEnter && (newEnter || data.hovered.empty())) return;
    // Example: moving from C to D, both children of B under A, makes B the root. C gets an exit, B
    // and A are kept, and only D gets an enter.
    GameObject* root = CommonRoot(old, newEnter);
    // Exits from the old object up to (not including) the common root; every hovered one when
    // the pointer leaves the interface.
    std::vector<Ref<GameObject>> keep;
    for (Ref<GameObject>& h : data.hovered) {
        GameObject* go = h.Get();
        if (!go) continue;
        if (root && root->transform()->IsChildOf(go->transform())) {  // the common root or above it
            keep.push_back(h);
        } else {
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        }
    }
    data.hovered.swap(keep);
    data.pointerEnter = newEnter;
    if (!newEnter) return;
    // Enters run from the new object upward and stop below the common root, whose chain is already
    // hovered. With no root they run to the top of the hierarchy.
    for (Transform* t = newEnter->transform(); t && t->gameObject() != root; t = t->parent()) {
        GameObject* go = t->gameObject();
        data.hovered.emplace_back(go);
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    // Pressing the selected object, or a child whose nearest select handler it is, keeps the
    // selection; any other press clears it. Nothing is selected here.
    if (selectable != _selected.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessScroll(Vector2 screenPosition, Vector2 delta, const std::vector<UiHitEntry>& hits) {
    // The event data lives only for this call, so scrolling leaves the tracked fingers and their
    // hover lists alone.
    PointerEventData data(this);
    data.pointerId = -1;
    data.position = screenPosition;
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = FirstHit(hits, screenPosition);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace Engine
