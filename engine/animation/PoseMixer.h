#pragma once
// Weighted mixing of clip samples into one local pose per bone slot of a BoneBinding, and
// writing it onto the bones. Only channels that some clip added animates are written, or, with
// `writeDefaults`, every channel the binding knows (rest values where no clip added moves it,
// so a bone the new state leaves alone does not keep the old state's pose). Total weights below
// 1 are made up with the rest pose, above 1 normalised. Buffers are reused: no allocation once warm.

#include <cstdint>
#include <vector>

#include "engine/animation/BoneBinding.h"

namespace Engine {

class PoseMixer {
public:
    // Starts a new pose over `slots` bone slots.
    void Begin(std::size_t slots);
    // Adds `clip` sampled at `clipTime` seconds with `weight`.
    void Add(const AnimationClip& clip, const std::vector<int>& slotOfTrack, float clipTime, float weight);
    // Closes the sums (see above).
    void Finish(const BoneBinding& bones, bool writeDefaults = false);
    // Lays this finished pose over `base` with `weight`, on the channels this pose animates.
    void OverlayOnto(PoseMixer& base, float weight, const BoneBinding& bones) const;
    void Apply(const BoneBinding& bones) const;

private:
    struct Slot {
        Vector3 position{0.0f};
        Vector4 rotation{0.0f};  // x, y, z, w sums, then the unit quaternion
        Vector3 scale{0.0f};
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
        std::uint8_t channels = 0;
    };
    std::vector<Slot> _slots;
};

}  // namespace Engine
