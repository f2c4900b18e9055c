#pragma once
// Shared scenery of the navigation tests: roofs as boxes on layer 8 (tops at y = 10), a bridge
// between two of them, the catch plane far below on layer 9, and helpers to drive agents.

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "support/EngineTest.h"

namespace Engine::Testing {

constexpr int kRoofLayer = 8;
constexpr int kCatchLayer = 9;
constexpr float kRoofTop = 10.0f;
constexpr float kHeightError = 1e-3f;  // roofs at multiples of the voxel height come out exact

inline NavMeshBuildSource BoxAt(Vector3 center, Vector3 size, int layer = kRoofLayer) {
    return NavMeshBuildSource::Box(glm::translate(Matrix4x4(1.0f), center), size, layer);
}

// A roof slab one unit thick whose top is at kRoofTop.
inline NavMeshBuildSource Roof(float x, float z, float width, float depth) {
    return BoxAt({x, kRoofTop - 0.5f, z}, {width, 1.0f, depth});
}

// Roof A spans x -5..5, roof B x 11..21 (both z -5..5); the bridge x 4.5..11.5, z -1..1.
inline std::vector<NavMeshBuildSource> TwoRoofsAndBridge() {
    return {Roof(0, 0, 10, 10), Roof(16, 0, 10, 10), Roof(8, 0, 7, 2), BoxAt({8, 0, 0}, {60, 0.2f, 60}, kCatchLayer)};
}

inline LayerMask RoofsOnly() {
    return LayerMask{1u << kRoofLayer};
}

class NavigationTest : public EngineTest {
protected:
    NavigationWorld& world() { return runtime->Service<NavigationWorld>(); }

    void Bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings = {}) {
        ASSERT_TRUE(world().Build(sources, RoofsOnly(), settings));
    }

    NavMeshAgent* MakeAgent(Vector3 position, const char* name = "Agent") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }

    NavMeshObstacle* MakeObstacle(Vector3 position, Vector3 size) {
        GameObject* go = GameObject::Create("Obstacle");
        go->transform()->SetPosition(position);
        auto* obstacle = go->AddComponent<NavMeshObstacle>();
        obstacle->SetSize(size);
        return obstacle;
    }

    // Steps frames until `done` holds (true) or `maxFrames` ran (false); `each` sees every frame.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& each = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            if (each) each();
        }
        return done();
    }

    static bool Arrived(const NavMeshAgent& agent) {
        return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance() + 1e-3f &&
               glm::length(agent.velocity()) < 0.05f;
    }

    // Whether an agent may stand at `p` (on the mesh there, not carved away).
    bool Walkable(Vector3 p) {
        NavMeshHit hit;
        return world().SamplePosition(p, hit, 0.3f, NavMesh::AllAreas) &&
               glm::distance(Vector2(hit.position.x, hit.position.z), Vector2(p.x, p.z)) < 0.01f;
    }
};

}  // namespace Engine::Testing
