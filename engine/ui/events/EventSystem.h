#pragma once
// Turns each frame's touches into pointer events for the interface: hit-tests every finger
// against the graphics (front to back: the last drawn is hit first) and sends enter, exit,
// down, up, click, drag and scroll events to the handlers (EventInterfaces.h) on the hit object
// or its parents. Keeps the selected object (the focused input field). One per scene; the first
// enabled one is current. A touch is over the interface from its press until it ends.

#include <map>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventData.h"

namespace Engine {

struct UiHitEntry;

class EventSystem : public UIBehaviour {
public:
    static EventSystem* current();

    int pixelDragThreshold = 10;  // pixels a pointer moves from its press before a drag begins

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return _selecting; }

    // Whether the finger is over an interface element (a graphic that takes hits); false once
    // the touch has ended.
    bool IsPointerOverGameObject(int fingerId) const;
    // The finger's current event data, or null when it is not down.
    const PointerEventData* pointerData(int fingerId) const;
    // Every graphic under the screen point that takes hits, front first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) const;

    // The frame's pointer work (the interface service calls these on FrameStage::UiInput), hit
    // testing against `hits`, the graphics in the order the last canvas update drew them.
    void Process(const std::vector<Touch>& touches, const std::vector<UiHitEntry>& hits);
    void ProcessScroll(Vector2 screenPosition, Vector2 delta, const std::vector<UiHitEntry>& hits);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessTouch(const Touch& touch, const std::vector<UiHitEntry>& hits);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool canceled);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over);
    // Whether entry `index` of `hits` takes a hit at the screen point; fills `result` when it does.
    static bool Hit(const std::vector<UiHitEntry>& hits, std::size_t index, Vector2 screen, RaycastResult& result);
    // The frontmost hit at the screen point (empty when none): the first found, no list made.
    static RaycastResult FirstHit(const std::vector<UiHitEntry>& hits, Vector2 screen);

    struct LastPress {
        Ref<GameObject> object;
        float time = 0.0f;  // unscaled seconds
        int count = 0;
    };
    // By finger id. A finger's entry stays after it lifts (marked up), so that the next press
    // of that finger allocates nothing.
    struct TrackedPointer {
        PointerEventData data;
        bool down = false;
    };
    std::map<int, TrackedPointer> _pointers;
    std::map<int, LastPress> _lastPress;  // by finger id, for repeated presses
    Ref<GameObject> _selected;
    bool _selecting = false;
};

}  // namespace Engine
