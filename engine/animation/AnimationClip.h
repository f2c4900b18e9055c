#pragma once
// A keyframed motion of the bones under an animated root: per bone (a '/'-separated path below
// the root; "" is the root itself) optional curves of local position (world units), local
// rotation (Euler degrees or quaternions) and local scale, plus optional named events. Clips are
// immutable once shared: players hold them as shared_ptr<const AnimationClip>.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"

namespace Engine {

class JsonField;

// Which parts of a bone's local pose a track animates.
enum BoneChannel : std::uint8_t { kChannelPosition = 1, kChannelRotation = 2, kChannelScale = 4 };

struct BonePose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
};

struct BoneTrack {
    std::string path;         // below the animated root; "" is the root
    Curve<Vector3> position;  // local position, world units; empty when not animated
    RotationCurve rotation;   // local rotation; empty when not animated
    Curve<Vector3> scale;     // local scale; empty when not animated

    std::uint8_t channels() const;
    // Writes the animated channels of the pose at `time` seconds into the clip.
    void Sample(float time, BonePose& out) const;
};

// A named moment of a clip that players hand to their event listeners when playback passes it.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

class AnimationClip {
public:
    // `length` in seconds (a length that is not above 0 becomes 1 s).
    AnimationClip(std::string name, float length, bool loop);

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    bool isLooping() const { return _loop; }
    const std::vector<BoneTrack>& bones() const { return _bones; }
    const std::vector<AnimationEvent>& events() const { return _events; }

    void AddBone(BoneTrack track) { _bones.push_back(std::move(track)); }
    // Keeps the events sorted by time.
    void AddEvent(AnimationEvent event);

    // Clip time (seconds) for a playback time: wrapped into [0, length) when `loop`, else clamped.
    float ClipTime(double playbackSeconds, bool loop) const;
    // Events passed when playback moved from `from` to `to` seconds: times in (from, to], or
    // [from, to] with `includeFrom`; every pass of a loop counts (at most 16 passes per call).
    void EventsCrossed(double from, double to, bool loop, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;

    // One clip object of a JSON document (see content/animation/humanoid.json); null when invalid,
    // each fault reported against its field.
    static std::shared_ptr<AnimationClip> FromJson(const JsonField& clip);
    // The "interpolation" member of a keyed object ("Linear" or "Smooth"); nothing when absent or wrong.
    static std::optional<Interpolation> ReadInterpolation(const JsonField& owner);

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<BoneTrack> _bones;
    std::vector<AnimationEvent> _events;
};

}  // namespace Engine
