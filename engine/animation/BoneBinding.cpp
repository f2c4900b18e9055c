/*
 * Gives each distinct bone path one slot, shared by the clips that animate it. Map creates slots
 * without needing a rig, Resolve later attaches transforms and records their rest poses, and
 * RestorePose writes those back. Resolve should run before a bone is first posed, or the animated
 * pose is taken as its rest.
 */
#include "engine/animation/BoneBinding.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace Engine {

std::string PlayerLabel(const Component* player) {
    return player ? player->TypeName() + " on '" + (player->gameObject() ? player->name() : std::string("?")) + "'"
                  : std::string("animation");
}

void BoneBinding::Clear() {
    _bones.clear();
    _maps.clear();
}

void BoneBinding::SetRoot(Transform* root, const Component* owner) {
    if (_root.Get() != root) {
        // Slots and clip maps survive a root change; the next Resolve binds them under the new
        // root and reads fresh rest poses.
        for (Bone& b : _bones) b.transform.Reset();
    }
    _root = root;
    _owner = owner;
}

const std::vector<int>& BoneBinding::Map(const AnimationClip& clip) {
    for (const ClipMap& m : _maps) {
        if (m.clip == &clip) return m.slots;
    }
    ClipMap map{&clip, {}};
    for (const BoneTrack& track : clip.bones()) {
        auto it = std::find_if(_bones.begin(), _bones.end(), [&](const Bone& b) { return b.path == track.path; });
        std::size_t slot = static_cast<std::size_t>(it - _bones.begin());
        // If one clip uses paths A and B (slots 0, 1), a second using B and C maps to 1 and 2.
        if (it == _bones.end()) _bones.push_back(Bone{track.path, {}, {}, 0, false});
        _bones[slot].channels |= track.channels();
        map.slots.push_back(static_cast<int>(slot));
    }
    // A deque keeps references to its elements valid on push_back, so slot lists handed out
    // earlier survive.
    _maps.push_back(std::move(map));
    return _maps.back().slots;
}

void BoneBinding::Forget(const AnimationClip& clip) {
    // The bones stay, because removing one would shift the slot numbers held by other maps.
    _maps.erase(std::remove_if(_maps.begin(), _maps.end(), [&](const ClipMap& m) { return m.clip == &clip; }),
                _maps.end());
}

void BoneBinding::Resolve() {
    Transform* root = _root.Get();
    if (!root) return;
    for (Bone& b : _bones) {
        if (b.transform) continue;
        Transform* found = b.path.empty() ? root : root->Find(b.path);
        if (!found) {
            if (!b.warned)
                Debug::LogWarning(PlayerLabel(_owner) + ": no bone \"" + b.path + "\" under '" + root->name() + "'");
            b.warned = true;
            continue;
        }
        b.transform = found;
        b.rest = BonePose{found->localPosition(), found->localRotation(), found->localScale()};
    }
}

void BoneBinding::RestorePose() const {
    for (const Bone& b : _bones) {
        if (Transform* t = b.transform.Get()) {
            t->SetLocalPositionAndRotation(b.rest.position, b.rest.rotation);
            t->SetLocalScale(b.rest.scale);
        }
    }
}

}  // namespace Engine
