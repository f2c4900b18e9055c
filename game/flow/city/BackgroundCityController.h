#pragma once
// One background building of the moving city. It hides while its trigger overlaps a roof of the
// level (colliders on RoofLayer) and shows again when that contact ends, also when the roof goes
// away because its level is deactivated (the physics world ends the contact then). Overlapping
// roofs are counted, so leaving one roof while still behind another keeps the building hidden.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class BaseRenderer;
class Collider;
}  // namespace Engine

namespace Quillon::Common {
class Pool;
}

namespace Rooftop::Flow {

class BackgroundCityController : public Engine::Behaviour {
public:
    // Raised and heard by nobody; kept as the building's event name.
    static inline const std::string Building_Hide_Event = "HideBuilding";
    static constexpr int RoofLayer = 8;

    BackgroundCityController() = default;
    // A clone finds its own renderer and collider; the pool is given by Init.
    BackgroundCityController(const BackgroundCityController& other) : Engine::Behaviour(other) {}

    // Keeps the pool and reads the collider's bounds.
    void Init(Quillon::Common::Pool* pool);
    void UpdatePosition(Engine::Vector3 pos);                       // world position
    void ToggleActive(bool val);                                    // renderer on or off
    Engine::Vector3 GetExtents() const { return _bounds.extents; }  // half-size, world units

    Quillon::Common::Pool* pool() const { return _pool; }
    bool isShown() const;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    void Awake() override;

private:
    Quillon::Common::Pool* _pool = nullptr;  // pools live as long as the scene
    Engine::Bounds _bounds;
    Engine::Ref<Engine::BaseRenderer> _renderer;
    int _roofContacts = 0;
};

}  // namespace Rooftop::Flow
