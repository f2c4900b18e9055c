/*
 * Keeps a set of animation clips found by name, with an optional skeleton they can be played on.
 * FromJson checks the bones first, each against those listed before it, then reads the clips, and
 * yields a library only if no fault was added on the way. BuildSkeleton depends on that
 * parents-first order when it creates the bones.
 */
#include "engine/animation/AnimationClipLibrary.h"

#include "engine/content/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Find(const std::string& name) const {
    for (const auto& clip : _clips) {
        // With several clips of one name, the earliest added is returned.
        if (clip->name() == name) return clip;
    }
    return nullptr;
}

void AnimationClipLibrary::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) _clips.push_back(std::move(clip));
}

void AnimationClipLibrary::BuildSkeleton(Transform* root) const {
    if (!root) return;
    for (const SkeletonBone& bone : _skeleton) {
        // Bones already present keep their object and pose, so a second call on the same root adds
        // only what is missing.
        if (root->Find(bone.path)) continue;
        // For "Hips/LegL" the parent is looked up as "Hips" and the new object is named "LegL"; a
        // path without a slash goes directly under the root.
        auto slash = bone.path.find_last_of('/');
        Transform* parent = slash == std::string::npos ? root : root->Find(bone.path.substr(0, slash));
        if (!parent) parent = root;  // validated at load: parents come first
        GameObject* go =
            GameObject::Create(slash == std::string::npos ? bone.path : bone.path.substr(slash + 1), parent);
        go->transform()->SetLocalPositionAndRotation(bone.position, bone.rotation);
    }
}

std::shared_ptr<const AnimationClipLibrary> AnimationClipLibrary::Load(const AssetSource& source) {
    return LoadAsset<AnimationClipLibrary>(source);
}

std::shared_ptr<const AnimationClipLibrary> AnimationClipLibrary::Parse(const std::string& text,
                                                                        const std::string& label) {
    return ParseAsset<AnimationClipLibrary>(text, AssetSource::Text(label));
}

std::shared_ptr<AnimationClipLibrary> AnimationClipLibrary::FromJson(const JsonField& root, const AssetSource&) {
    auto library = std::make_shared<AnimationClipLibrary>();
    if (!root.isObject()) {
        root.Fail("expected an object with \"clips\"");
        return nullptr;
    }
    const int errorsBefore = root.errors().count();
    root.ExpectOnly({"skeleton", "clips"});
    JsonField skeleton = root.OptionalArray("skeleton");
    for (std::size_t i = 0; i < skeleton.size(); ++i) {
        JsonField b = skeleton.At(i);
        b.ExpectOnly({"path", "position", "euler"});
        SkeletonBone bone{b.RequiredString("path"), b["position"].exists() ? b["position"].AsVector3() : Vector3(0.0f),
                          Math::Euler(b["euler"].exists() ? b["euler"].AsVector3() : Vector3(0.0f))};
        auto slash = bone.path.find_last_of('/');
        if (bone.path.empty()) b["path"].Fail("a bone needs a path");
        // A bone without a slash hangs from the root and needs no listed parent. For the others
        // the loop below looks for the part before the last slash.
        bool parentKnown = slash == std::string::npos;
        for (const SkeletonBone& earlier : library->_skeleton) {
            if (earlier.path == bone.path) b["path"].Fail("bone \"" + bone.path + "\" is listed twice");
            if (!parentKnown && earlier.path == bone.path.substr(0, slash)) parentKnown = true;
        }
        if (!parentKnown) b["path"].Fail("the parent of \"" + bone.path + "\" must be listed before it");
        // Added even after a fault, so its children still find their parent and are not reported
        // as well.
        library->AddBone(std::move(bone));
    }
    library->AddClips(root.RequiredArray("clips"));
    // One fault in a bone or clip gives up the whole library, not just the faulty entry.
    return root.errors().count() == errorsBefore ? library : nullptr;
}

void AnimationClipLibrary::AddClips(const JsonField& clips) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        auto clip = AnimationClip::FromJson(clips.At(i));
        // Goes on to the next clip, so the faults of later ones are reported too.
        if (!clip) continue;
        // Must run before AddClip, or the clip would find itself.
        if (Find(clip->name())) clips.At(i)["name"].Fail("clip \"" + clip->name() + "\" is defined twice");
        AddClip(std::move(clip));
    }
}

}  // namespace Engine
