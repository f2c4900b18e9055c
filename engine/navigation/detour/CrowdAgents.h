#pragma once
// The agents of one baked mesh on a dtCrowd. Ids are slots of ours, stable while the crowd is
// re-made with twice the room whenever it is full (positions, velocities and move targets carry
// over, in id order, so the result does not depend on when it grew).
// An agent's maxSpeed is the speed it is steered at: the crowd would slow it further near the end
// of its path (in proportion to the distance left, within two radii), which the caller's own
// braking already does; so on the last straight stretch inside that zone the agent is steered by
// velocity instead, straight at the end, and lands on it.

#include <vector>

#include "engine/navigation/NavigationBackend.h"
#include "engine/navigation/detour/DetourHandles.h"

namespace Engine::Detour {

class CrowdAgents {
public:
    // `maxAgentRadius` sizes the crowd's neighbour grid and its search box when it re-finds an
    // agent's polygon (twice the radius across, 1.5 times up and down).
    // Positions are reported `surfaceOffset` world units below the mesh (on the baked surfaces).
    CrowdAgents(dtNavMesh& navMesh, float maxAgentRadius, float surfaceOffset, int initialCapacity = 64);

    int Add(Vector3 position, const NavAgentParams& params);
    void Remove(int id);
    void SetParams(int id, const NavAgentParams& params);
    bool SetDestination(int id, Vector3 destination);
    void ResetPath(int id);
    bool Teleport(int id, Vector3 position);
    NavAgentState State(int id) const;
    void Update(float seconds);
    // After obstacles changed the mesh: agents at the end of a partial path, or on the final
    // approach (where the crowd checks no path), look for their way again.
    void Replan();
    int capacity() const { return _capacity; }

private:
    struct Slot {
        int index = -1;  // in the dtCrowd; -1 for a free slot
        NavAgentParams params;
        bool hasDestination = false;
        Vector3 destination{0.0f};  // as asked for (re-asked for when pushed out of the final approach)
        bool approaching = false;   // steered by velocity at `end`
        Vector3 end{0.0f};          // where the path ends (short of the destination when partial)
        bool partial = false;
    };
    Owned<dtCrowd> MakeCrowd(int capacity) const;
    bool RequestPath(Slot& slot);
    // Enters, keeps or leaves the final approach before a crowd step of `seconds`.
    void Approach(Slot& slot, float seconds);
    bool Grow();
    int IndexOf(int id) const;
    dtCrowdAgentParams ToDetour(const NavAgentParams& params) const;

    dtNavMesh& _navMesh;
    float _maxAgentRadius;
    float _surfaceOffset;
    int _capacity;
    int _active = 0;
    Owned<dtCrowd> _crowd;
    std::vector<Slot> _slots;
    std::vector<int> _freeSlots;
};

}  // namespace Engine::Detour
