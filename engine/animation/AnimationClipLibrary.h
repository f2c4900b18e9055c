#pragma once
// A set of named clips for one rig, with the rig's skeleton: the bone paths and their rest
// poses (local position in world units, local rotation), parents listed before their children.
// Loaded from JSON: { "skeleton": [ { "path": "Hips", "position": [0, 1, 0] } ], "clips": [ ... ] }.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/AssetJson.h"

namespace Engine {

class Transform;

struct SkeletonBone {
    std::string path;  // below the rig's root, '/'-separated
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class AnimationClipLibrary {
public:
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return _clips; }
    const std::vector<SkeletonBone>& skeleton() const { return _skeleton; }
    // Null when no clip has this name.
    std::shared_ptr<const AnimationClip> Find(const std::string& name) const;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddBone(SkeletonBone bone) { _skeleton.push_back(std::move(bone)); }
    // Makes the skeleton's missing bones under `root` (empty objects at their rest poses).
    void BuildSkeleton(Transform* root) const;

    // Loading: a content resource ("animation/humanoid"), a file, or text in hand (null on error).
    static std::shared_ptr<const AnimationClipLibrary> Load(const AssetSource& source);
    static std::shared_ptr<const AnimationClipLibrary> Parse(const std::string& text, const std::string& label);
    static std::shared_ptr<AnimationClipLibrary> FromJson(const JsonField& root, const AssetSource& source);
    // Adds the clips of a JSON array of clip objects (a duplicate name is reported).
    void AddClips(const JsonField& clips);

private:
    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    std::vector<SkeletonBone> _skeleton;
};

}  // namespace Engine
