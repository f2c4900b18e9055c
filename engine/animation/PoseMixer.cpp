/*
 * Blends sampled clips into weighted sums per bone slot and turns the sums into local transforms.
 * The order is Begin, Add for each clip, Finish, then OverlayOnto or Apply, because the sums are
 * not finished poses until Finish has run. A slot's channel bits say which of position, rotation
 * and scale hold data, and the later steps skip channels whose bit is clear.
 */
#include "engine/animation/PoseMixer.h"

#include "engine/core/Transform.h"

namespace Engine {
namespace {

Vector4 ToVector(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
// The constructor takes w first, while the vector keeps it last.
Quaternion ToQuaternion(const Vector4& v) {
    return glm::normalize(Quaternion(v.w, v.x, v.y, v.z));
}

}  // namespace

void PoseMixer::Begin(std::size_t slots) {
    _slots.resize(slots);
    // Resizing leaves surviving slots as they were, so the old sums must be cleared here.
    for (Slot& s : _slots) s = Slot{};
}

void PoseMixer::Add(const AnimationClip& clip, const std::vector<int>& slotOfTrack, float clipTime, float weight) {
    if (weight <= 0.0f) return;
    const auto& tracks = clip.bones();
    // Tracks past the end of slotOfTrack are ignored. Each mapped index must be below the slot
    // count given to Begin.
    for (std::size_t i = 0; i < tracks.size() && i < slotOfTrack.size(); ++i) {
        const BoneTrack& track = tracks[i];
        Slot& s = _slots[slotOfTrack[i]];
        BonePose pose;
        track.Sample(clipTime, pose);
        std::uint8_t channels = track.channels();
        if (channels & kChannelPosition) {
            s.position += pose.position * weight;
            s.positionWeight += weight;
        }
        if (channels & kChannelRotation) {
            Vector4 r = ToVector(pose.rotation);
            // A quaternion and its negation are the same rotation, so opposite signs would cancel
            // in the sum instead of blending. The first sample sets the sign the others follow.
            if (s.rotationWeight > 0.0f && glm::dot(r, s.rotation) < 0.0f) r = -r;  // same hemisphere
            s.rotation += r * weight;
            s.rotationWeight += weight;
        }
        if (channels & kChannelScale) {
            s.scale += pose.scale * weight;
            s.scaleWeight += weight;
        }
        s.channels |= channels;
    }
}

void PoseMixer::Finish(const BoneBinding& bones, bool writeDefaults) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        // A channel added here has weight 0, so the code below gives it the full rest value.
        if (writeDefaults) s.channels |= bones.channels(i);
        if (!s.channels) continue;
        const BonePose& rest = bones.rest(i);
        if (s.channels & kChannelPosition) {
            // Weights 0.5 and 1.5 total 2, so the sum is halved; a lone weight of 0.25 is topped
            // up with 0.75 of the rest position.
            s.position = s.positionWeight >= 1.0f ? s.position / s.positionWeight
                                                  : s.position + rest.position * (1.0f - s.positionWeight);
        }
        if (s.channels & kChannelRotation) {
            if (s.rotationWeight < 1.0f) {
                Vector4 r = ToVector(rest.rotation);
                if (glm::dot(r, s.rotation) < 0.0f) r = -r;
                s.rotation += r * (1.0f - s.rotationWeight);
            }
            // Normalising removes any scale, so totals above 1 need no division here.
            s.rotation = ToVector(ToQuaternion(s.rotation));
        }
        if (s.channels & kChannelScale) {
            s.scale = s.scaleWeight >= 1.0f ? s.scale / s.scaleWeight : s.scale + rest.scale * (1.0f - s.scaleWeight);
        }
    }
}

void PoseMixer::OverlayOnto(PoseMixer& base, float weight, const BoneBinding& bones) const {
    if (weight <= 0.0f) return;
    base._slots.resize(_slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        Slot& b = base._slots[i];
        const BonePose& rest = bones.rest(i);
        if (s.channels & kChannelPosition) {
            // A channel the base lacks blends from rest: rest 0, overlay 10 and weight 0.25 give
            // 2.5.
            Vector3 under = (b.channels & kChannelPosition) ? b.position : rest.position;
            b.position = glm::mix(under, s.position, weight);
        }
        if (s.channels & kChannelRotation) {
            Quaternion under = (b.channels & kChannelRotation) ? ToQuaternion(b.rotation) : rest.rotation;
            b.rotation = ToVector(glm::slerp(under, ToQuaternion(s.rotation), weight));
        }
        if (s.channels & kChannelScale) {
            Vector3 under = (b.channels & kChannelScale) ? b.scale : rest.scale;
            b.scale = glm::mix(under, s.scale, weight);
        }
        // Merged last, because the blends above test the base's old bits.
        b.channels |= s.channels;
    }
}

void PoseMixer::Apply(const BoneBinding& bones) const {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        Transform* t = s.channels ? bones.bone(i) : nullptr;
        if (!t) continue;
        if ((s.channels & kChannelPosition) && (s.channels & kChannelRotation)) {
            t->SetLocalPositionAndRotation(s.position, ToQuaternion(s.rotation));
        } else if (s.channels & kChannelPosition) {
            t->SetLocalPosition(s.position);
        } else if (s.channels & kChannelRotation) {
            t->SetLocalRotation(ToQuaternion(s.rotation));
        }
        if (s.channels & kChannelScale) t->SetLocalScale(s.scale);
    }
}

}  // namespace Engine
