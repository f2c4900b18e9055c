#pragma once
// The bones a player drives under its root: each clip track's path mapped to a bone slot, the
// slot's transform (found lazily, so a rig built after the player still binds) and its rest
// pose (the local pose found when the bone was first bound). Invariant: a clip's map has one
// entry per track of that clip; clips are keyed by address, so a player forgets a clip it drops.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace Engine {

class Component;
class Transform;

// How warnings name a player: "Engine::Animator on 'Zombie'".
std::string PlayerLabel(const Component* player);

class BoneBinding {
public:
    void Clear();
    // Sets the root that paths are found under (`owner` is named in warnings).
    void SetRoot(Transform* root, const Component* owner);
    // Bone slot of each track of `clip`, adding slots for new paths (valid until Forget or Clear).
    const std::vector<int>& Map(const AnimationClip& clip);
    void Forget(const AnimationClip& clip);
    // Finds the transforms of slots that have none yet; a path that finds nothing is warned once.
    void Resolve();
    // Writes the rest poses back onto the bones.
    void RestorePose() const;

    std::size_t size() const { return _bones.size(); }
    Transform* bone(std::size_t slot) const { return _bones[slot].transform.Get(); }
    const BonePose& rest(std::size_t slot) const { return _bones[slot].rest; }
    // The channels any mapped clip animates on this slot.
    std::uint8_t channels(std::size_t slot) const { return _bones[slot].channels; }

private:
    struct Bone {
        std::string path;
        Ref<Transform> transform;
        BonePose rest;
        std::uint8_t channels = 0;
        bool warned = false;
    };
    struct ClipMap {
        const AnimationClip* clip;
        std::vector<int> slots;
    };
    Ref<Transform> _root;
    const Component* _owner = nullptr;
    std::vector<Bone> _bones;
    std::deque<ClipMap> _maps;
};

}  // namespace Engine
