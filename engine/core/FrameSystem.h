#pragma once
// An engine service that advances its members once a frame at one stage of the frame: each
// member's `Tick(const TimeState&)` picks the clock it runs on. Members join while active and enabled; see
// ComponentRegistry for joins and leaves during the walk.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"

namespace Engine {

template <class T, FrameStage Stage>
class FrameSystem {
public:
    explicit FrameSystem(Runtime& runtime)
        : _runtime(runtime), _hook(runtime.AddHook(Stage, [this] {
              const TimeState& time = _runtime.time();
              _members.ForEach([&](T& member) { member.Tick(time); });
          })) {}
    ~FrameSystem() { _runtime.RemoveHook(_hook); }
    FrameSystem(const FrameSystem&) = delete;
    FrameSystem& operator=(const FrameSystem&) = delete;

    void Add(T* member) { _members.Add(member); }
    void Remove(T* member) { _members.Remove(member); }
    std::size_t size() const { return _members.size(); }

private:
    Runtime& _runtime;
    Runtime::HookId _hook;
    ComponentRegistry<T> _members;
};

}  // namespace Engine
