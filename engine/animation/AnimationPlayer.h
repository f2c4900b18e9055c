#pragma once
// Base of the components the animation system advances once a frame (Animator and the legacy
// Animation): a player joins the system while it is active and enabled, says which clock drives
// it, and hands the clip events its playback passes to its listeners. A player that is not
// advanced leaves its bones as they are.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Time.h"

namespace Engine {

enum class AnimationUpdateMode {
    Normal,       // scaled frame time: a time scale of 0 freezes the player
    UnscaledTime  // real frame time (interface animation that runs while the game is paused)
};

class AnimationPlayer : public Behaviour {
public:
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

    // Called with each clip event that playback passes, after the frame's pose is applied.
    // A listener may use Object::Destroy on the player, not DestroyImmediate.
    std::uint32_t AddEventListener(std::function<void(const AnimationEvent&)> listener) {
        return _eventListeners.Add(std::move(listener));
    }
    void RemoveEventListener(std::uint32_t id) { _eventListeners.Remove(id); }

    // The animation system's call once a frame.
    void Tick(const TimeState& time);

protected:
    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer& other) : Behaviour(other), updateMode(other.updateMode) {}

    void OnEnable() override;
    void OnDisable() override;
    // One frame of the player's clock, in seconds.
    virtual void AdvanceFrame(double seconds) = 0;
    // Sends the events gathered in `_pendingEvents` to the listeners and clears the list.
    void DispatchEvents();

    std::vector<const AnimationEvent*> _pendingEvents;

private:
    ListenerList<const AnimationEvent&> _eventListeners;
};

}  // namespace Engine
