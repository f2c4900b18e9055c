#pragma once
// A character that walks the navigation mesh in the crowd. Enabling it places it on the nearest
// polygon within NavigationWorld::PlacementHalfExtents() of its transform (or, before a bake,
// when the mesh is baked); disabling takes it out of the crowd and leaves the transform free to
// be moved by hand. While on the mesh the crowd owns its position: moving the transform by
// hand re-places it there, as Warp does, keeping its destination.

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshQueryTypes.h"
#include "engine/navigation/NavigationBackend.h"

namespace Engine {

class NavigationWorld;

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    // Copies the authored settings; the clone is placed anew when enabled.
    NavMeshAgent(const NavMeshAgent& other) : Behaviour(other), _authored(other._authored) {}

    // Authored settings, applied from the next frame on.
    float speed() const { return _authored.speed; }  // world units per second
    void SetSpeed(float value) { _authored.speed = value; }
    float acceleration() const { return _authored.acceleration; }  // world units per second squared
    void SetAcceleration(float value) { _authored.acceleration = value; }
    float angularSpeed() const { return _authored.angularSpeed; }  // degrees per second of turning to the motion
    void SetAngularSpeed(float value) { _authored.angularSpeed = value; }
    float stoppingDistance() const { return _authored.stoppingDistance; }  // world units short of the destination
    void SetStoppingDistance(float value) { _authored.stoppingDistance = value; }
    float radius() const { return _authored.radius; }  // world units, for avoidance
    void SetRadius(float value) { _authored.radius = value; }
    float height() const { return _authored.height; }  // world units
    void SetHeight(float value) { _authored.height = value; }
    ObstacleAvoidanceType obstacleAvoidanceType() const { return _authored.avoidance; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType value) { _authored.avoidance = value; }

    // A stopped agent brakes and stands; it keeps its path and goes on when un-stopped.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped) { _isStopped = stopped; }

    bool isOnNavMesh() const { return _id >= 0; }
    Vector3 velocity() const { return isOnNavMesh() ? _state.velocity : Vector3(0.0f); }  // world units per second
    Vector3 desiredVelocity() const { return isOnNavMesh() ? _state.desiredVelocity : Vector3(0.0f); }
    // Where the crowd has the agent (its transform follows each frame).
    Vector3 nextPosition() const;
    Vector3 steeringTarget() const { return isOnNavMesh() ? _state.steeringTarget : nextPosition(); }
    // The destination on the mesh; the agent's position when it has none.
    Vector3 destination() const { return _hasDestination ? _destination : nextPosition(); }
    bool pathPending() const { return isOnNavMesh() && _hasDestination && _state.pathPending; }
    bool hasPath() const { return isOnNavMesh() && _hasDestination && _state.hasPath; }
    NavMeshPathStatus pathStatus() const;
    // World units left along the path: 0 without a destination, infinity while unknown (pending or failed).
    float remainingDistance() const;

    // Heads for the mesh point nearest `target`. False when the agent is not on the mesh
    // (logged) or no mesh is near `target`.
    bool SetDestination(Vector3 target);
    void ResetPath();
    // Puts the agent at once on the mesh nearest `position` (placing it if it was off the mesh);
    // the path is dropped. False when it is disabled or no mesh is near.
    bool Warp(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    struct Authored {
        float speed = 3.5f;
        float acceleration = 8.0f;
        float angularSpeed = 120.0f;
        float stoppingDistance = 0.0f;
        float radius = 0.4f;
        float height = 1.8f;
        ObstacleAvoidanceType avoidance = ObstacleAvoidanceType::High;
    };

    // Steps the world calls.
    void Join();
    void ForgetPlacement() { _id = -1; }
    void BeforeCrowd(float seconds);
    void AfterCrowd(float seconds);

    NavigationBackend& Backend() const;
    // What the crowd gets for the coming step of `seconds`.
    NavAgentParams CrowdParams(float seconds) const;
    // Heads for the mesh near `target`; false, with nothing changed, when there is none.
    bool RequestDestination(Vector3 target);
    // Puts the crowd agent at `onMesh` and the transform with it.
    void Settle(Vector3 onMesh);
    void Refresh();

    Authored _authored;
    NavigationWorld* _world = nullptr;  // set while enabled; the world outlives the scene
    int _id = -1;                       // crowd agent; -1 off the mesh
    bool _isStopped = false;
    bool _hasDestination = false;
    Vector3 _destination{0.0f};
    Vector3 _placedPosition{0.0f};  // the transform position last written, to notice moves by hand
    NavAgentState _state;
};

}  // namespace Engine
