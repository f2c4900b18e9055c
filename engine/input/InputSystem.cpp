/*
 * Gathers queued and polled events once a frame and applies them in order to the key sets, the
 * text, the mouse position and the touch tracker. The static Input functions read the result,
 * which stays the same until the next BeginFrame. Pressed and released keys and text last one
 * frame, while held keys carry over.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace Engine {

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime) {
    _hook = runtime.AddHook(FrameStage::InputSnapshot, [this] { BeginFrame(_runtime.time().frameCount); });
}

InputSystem::~InputSystem() {
    _runtime.RemoveHook(_hook);
}

void InputSystem::Push(InputEvent event) {
    _queue.push_back(std::move(event));
}

void InputSystem::AddSource(IInputSource* source) {
    // The pointer is not owned: a source must be removed before it is destroyed.
    _sources.push_back(source);
}

void InputSystem::RemoveSource(IInputSource* source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

void InputSystem::BeginFrame(std::int64_t frame) {
    _tracker.BeginFrame();
    _touchLimitReported = false;
    _down.clear();
    _up.clear();
    _text.clear();

    // Polled events land behind those pushed since the last frame.
    for (IInputSource* source : _sources) source->Poll(frame, _queue);
    // Swapping leaves _queue free, so an event pushed by a recorder during dispatch waits for the
    // next frame instead of changing the list being read.
    _applied.swap(_queue);
    _queue.clear();
    for (const InputEvent& e : _applied) Apply(e);
    _recorders.Dispatch(frame, _applied);
    _applied.clear();

    // Published last, so the touch list reflects the whole frame's events.
    _tracker.Publish(_touches);
}

// The mouse is also a finger; its button reads as key -1 and its position is kept apart.
void InputSystem::ApplyToMouse(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            _mousePosition = e.position;
            if (_held.insert(-1).second) _down.insert(-1);
            break;
        case InputEventType::PointerMove:
            _mousePosition = e.position;
            break;
        // A cancel counts as a release, so the button cannot stay held.
        default:
            _held.erase(-1);
            _up.insert(-1);
            break;
    }
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel: {
            if (e.pointer == InputEvent::kMousePointer) ApplyToMouse(e);
            if (!_tracker.Apply(e) && !_touchLimitReported) {
                _touchLimitReported = true;
                Debug::LogError("Input: more than " + std::to_string(TouchTracker::kMaxTouches) +
                                " fingers on the screen; the presses beyond them are ignored this frame");
            }
            break;
        }
        case InputEventType::KeyDown: {
            int key = static_cast<int>(e.key);
            // Repeated downs of a held key are not new presses. A press and release within one
            // frame leave GetKeyDown and GetKeyUp true but GetKey false.
            if (_held.insert(key).second) _down.insert(key);
            break;
        }
        case InputEventType::KeyUp: {
            int key = static_cast<int>(e.key);
            // A release counts only if the key was held.
            if (_held.erase(key)) _up.insert(key);
            break;
        }
        case InputEventType::Text:
            _text += e.text;
            break;
    }
}

// ---- facade ------------------------------------------------------------------------------

InputSystem& Input::System() {
    return Service<InputSystem>();
}
int Input::touchCount() {
    return static_cast<int>(System().touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& list = System().touches();
    // A bad index logs an error and yields a default Touch.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " out of bounds");
        return {};
    }
    return list[index];
}
const std::vector<Touch>& Input::touches() {
    return System().touches();
}
bool Input::GetKey(KeyCode key) {
    return System().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System().GetKeyUp(key);
}
const std::string& Input::inputString() {
    return System().inputString();
}
Vector2 Input::mousePosition() {
    return System().mousePosition();
}

}  // namespace Engine
