#pragma once
// What pointer event handlers receive: the pointer's position and motion in screen pixels,
// the objects it is over, pressed and dragging, and the hit under it. One PointerEventData
// lives per finger from its press to its release; object references read empty once destroyed.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class EventSystem;
class GameObject;
class Graphic;
class IUiCamera;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    const IUiCamera* camera = nullptr;  // null: screen-space
    int sortingOrder = 0;
    int depth = 0;                 // position in draw order; higher is in front
    Vector2 screenPosition{0.0f};  // pixels
    bool isValid() const { return gameObject.Get() != nullptr; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem;
    // A handler that consumed the event (the toolkit does not stop on it; handlers may check).
    bool used = false;
    void Use() { used = true; }
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };
    using BaseEventData::BaseEventData;

    int pointerId = 0;  // the touch's finger id
    InputButton button = InputButton::Left;
    Vector2 position{0.0f};  // pixels, origin bottom left
    Vector2 delta{0.0f};     // pixels moved since the last frame
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};
    Ref<GameObject> pointerEnter;     // the object under the pointer (the hit)
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its parents that were sent enter
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // handlers may clear it when drag starts (sliders drag at once)
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled seconds of the press

    const IUiCamera* pressEventCamera() const { return pointerPressRaycast.camera; }
    const IUiCamera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
};

}  // namespace Engine
