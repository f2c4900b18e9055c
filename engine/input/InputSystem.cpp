#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace Engine {

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime) {
    _hook = runtime.AddHook(FrameStage::InputSnapshot, [this] { BeginFrame(_runtime.time().frameCount); });
}

InputSystem::~InputSystem() { _runtime.RemoveHook(_hook); }

void InputSystem::Push(InputEvent event) { _queue.push_back(std::move(event)); }

void InputSystem::AddSource(IInputSource* source) { _sources.push_back(source); }

void InputSystem::RemoveSource(IInputSource* source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

InputSystem::Finger* InputSystem::FindFinger(std::int64_t pointer) {
    for (Finger& f : _fingers) {
        if (f.pointer == pointer) return &f;
    }
    return nullptr;
}

int InputSystem::FreeSlot() const {
    for (int slot = 0;; ++slot) {
        bool used = std::any_of(_fingers.begin(), _fingers.end(), [slot](const Finger& f) { return f.slot == slot; });
        if (!used) return slot;
    }
}

void InputSystem::BeginFrame(std::int64_t frame) {
    // Ended and cancelled fingers were shown for one frame: drop them.
    _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(),
                                  [](const Finger& f) {
                                      return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
                                  }),
                   _fingers.end());
    for (Finger& f : _fingers) {
        f.previous = f.position;
        if (f.liftPending || f.cancelPending) {
            f.phase = f.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            f.liftPending = f.cancelPending = false;
        } else {
            f.phase = TouchPhase::Stationary;
        }
    }
    _down.clear();
    _up.clear();
    _text.clear();

    for (IInputSource* source : _sources) source->Poll(frame, _queue);
    _applied.swap(_queue);
    _queue.clear();
    for (const InputEvent& e : _applied) Apply(e);
    _recorders.Dispatch(frame, _applied);
    _applied.clear();

    _touches.clear();
    for (const Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.slot;
        t.position = f.position;
        t.deltaPosition = f.phase == TouchPhase::Began ? Vector2(0.0f) : f.position - f.previous;
        t.phase = f.phase;
        _touches.push_back(t);
    }
    std::sort(_touches.begin(), _touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown: {
            if (e.pointer == InputEvent::kMousePointer) _mousePosition = e.position;
            if (FindFinger(e.pointer)) return;  // a repeated down of a held finger
            Finger f;
            f.pointer = e.pointer;
            f.slot = FreeSlot();
            f.position = f.previous = e.position;
            f.phase = TouchPhase::Began;
            _fingers.push_back(f);
            if (e.pointer == InputEvent::kMousePointer) {
                _held.insert(-1);
                _down.insert(-1);
            }
            break;
        }
        case InputEventType::PointerMove: {
            if (e.pointer == InputEvent::kMousePointer) _mousePosition = e.position;
            Finger* f = FindFinger(e.pointer);
            if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return;
            f->position = e.position;
            if (f->phase == TouchPhase::Stationary && f->position != f->previous) f->phase = TouchPhase::Moved;
            break;
        }
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel: {
            bool cancel = e.type == InputEventType::PointerCancel;
            if (e.pointer == InputEvent::kMousePointer) {
                _held.erase(-1);
                _up.insert(-1);
            }
            Finger* f = FindFinger(e.pointer);
            if (!f) return;
            if (e.type == InputEventType::PointerUp) f->position = e.position;
            if (f->phase == TouchPhase::Began) {
                (cancel ? f->cancelPending : f->liftPending) = true;
            } else {
                f->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            }
            break;
        }
        case InputEventType::KeyDown: {
            int key = static_cast<int>(e.key);
            if (_held.insert(key).second) _down.insert(key);
            break;
        }
        case InputEventType::KeyUp: {
            int key = static_cast<int>(e.key);
            if (_held.erase(key)) _up.insert(key);
            break;
        }
        case InputEventType::Text: _text += e.text; break;
    }
}

// ---- facade ------------------------------------------------------------------------------

InputSystem& Input::System() { return Runtime::Current().Service<InputSystem>(); }
int Input::touchCount() { return static_cast<int>(System().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& list = System().touches();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " out of bounds");
        return {};
    }
    return list[index];
}
const std::vector<Touch>& Input::touches() { return System().touches(); }
bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
const std::string& Input::inputString() { return System().inputString(); }
Vector2 Input::mousePosition() { return System().mousePosition(); }

}  // namespace Engine
