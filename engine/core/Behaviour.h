#pragma once
// A component with an `enabled` switch that the frame loop calls: Start before its first
// Update, Update and LateUpdate once a frame, FixedUpdate once per physics step. It owns its
// step-wise routines; they stop when it is disabled, deactivated or destroyed.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const override;

    // Runs the routine's first step inside the call. Refused with an error on an inactive object.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Physics and effects notifications; the systems that raise them call these on every
    // behaviour of the object concerned.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnParticleSystemStopped() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnRectTransformDimensionsChange() {}

protected:
    Behaviour() = default;
    // For components that their engine system drives (colliders, renderers): the frame loop
    // never calls their Start, Update, LateUpdate or FixedUpdate, and does not walk past them
    // (a crowd has tens of thousands).
    struct DrivenBySystem {};
    explicit Behaviour(DrivenBySystem) : _frameHooks(false) {}
    Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled), _frameHooks(other._frameHooks) {}

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}

    bool WantsEnable() const override { return _enabled; }

private:
    friend class Scene;
    friend struct HookCaller;
    bool _enabled = true;
    bool _started = false;
    bool _frameHooks = true;      // the frame loop calls it
    std::size_t _sceneIndex = 0;  // slot in the scene's creation-ordered list
    std::size_t _frameIndex = 0;  // slot in the scene's list of those the frame loop calls
};

}  // namespace Engine
