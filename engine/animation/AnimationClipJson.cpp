// Reading of one clip object:
//   { "name": "Run", "length": 0.6, "loop": true, "interpolation": "Smooth",
//     "bones": [ { "path": "Hips/LegL", "euler": [[0, -30, 0, 0], [0.3, 30, 0, 0], [0.6, -30, 0, 0]] } ],
//     "events": [ { "time": 0.3, "function": "Footstep" } ] }
// Bone keys are [time, x, y, z] ("position", "euler" in degrees, "scale") or [time, x, y, z, w]
// ("quaternion"). "length" defaults to the last key's time; "interpolation" may be set per bone.

#include <cmath>
#include <optional>

#include "engine/animation/AnimationClip.h"
#include "engine/content/AssetJson.h"

namespace Engine {
namespace {

// Reads one channel's keys, each a time followed by as many numbers as V has components: [0.3, 30,
// 0, 0] gives time 0.3 and value (30, 0, 0). A fault is reported and reading goes on, so one load
// can show several; FromJson rejects the clip at the end by its error count.
template <class V>
std::vector<typename Curve<V>::Key> ReadKeys(const JsonField& list) {
    constexpr int n = V::length();
    std::vector<typename Curve<V>::Key> keys;
    if (list.size() == 0) list.Fail("expected at least one key");
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonField k = list.At(i);
        if (k.size() != n + 1) {
            k.Fail(n == 4 ? "expected [time, x, y, z, w]" : "expected [time, x, y, z]");
            // A key of the wrong size is skipped, as its numbers cannot be assigned to components.
            continue;
        }
        typename Curve<V>::Key key;
        key.time = k.At(0).AsNumber();
        for (int c = 0; c < n; ++c) key.value[c] = k.At(c + 1).AsNumber();
        if (key.time < 0.0f) k.At(0).Fail("a key's time must not be negative");
        // Equal times are allowed; only a step back is a fault. LastTime relies on this order.
        if (!keys.empty() && key.time < keys.back().time) k.At(0).Fail("keys must be in time order");
        keys.push_back(key);
    }
    return keys;
}

template <class V>
float LastTime(const std::vector<typename Curve<V>::Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

// Seamless loops (keys from 0 to the clip's end) get tangents that run on across the seam.
template <class V>
bool Wraps(const std::vector<typename Curve<V>::Key>& keys, bool loop, float length) {
    // Needs at least three keys. Keys at 0, 0.3 and 0.6 wrap in a looping clip of 0.6 s, but not
    // in one of 0.8 s, where the last key falls short of the seam.
    return loop && keys.size() > 2 && keys.front().time <= 1e-4f && std::fabs(keys.back().time - length) <= 1e-4f;
}

// Keys of one bone, read before the clip's length is known.
struct BoneKeys {
    std::string path;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Curve<Vector3>::Key> position, euler, scale;
    std::vector<Curve<Vector4>::Key> quaternion;
    // Kept so that a key beyond the clip's length, which is found out later, can be reported
    // against this bone.
    JsonField field;
};

BoneKeys ReadBone(const JsonField& bone, Interpolation clipInterpolation) {
    bone.ExpectOnly({"path", "position", "euler", "quaternion", "scale", "interpolation"});
    // The values follow the member order of BoneKeys; a member added there needs its place here
    // too.
    BoneKeys keys{bone.RequiredString("path"),
                  AnimationClip::ReadInterpolation(bone).value_or(clipInterpolation),
                  {},
                  {},
                  {},
                  {},
                  bone};
    // Checked for existence first because ReadKeys reports an empty list: leaving a channel out is
    // fine, giving it no keys is not.
    if (bone["position"].exists()) keys.position = ReadKeys<Vector3>(bone.OptionalArray("position"));
    if (bone["euler"].exists()) keys.euler = ReadKeys<Vector3>(bone.OptionalArray("euler"));
    if (bone["quaternion"].exists()) keys.quaternion = ReadKeys<Vector4>(bone.OptionalArray("quaternion"));
    if (bone["scale"].exists()) keys.scale = ReadKeys<Vector3>(bone.OptionalArray("scale"));
    // A track has a single rotation curve, so it can hold the keys of just one form.
    if (!keys.euler.empty() && !keys.quaternion.empty())
        bone.Fail("give either \"euler\" or \"quaternion\" keys, not both");
    if (keys.position.empty() && keys.euler.empty() && keys.quaternion.empty() && keys.scale.empty()) {
        bone.Fail("expected \"position\", \"euler\", \"quaternion\" or \"scale\" keys");
    }
    return keys;
}

float KeysEnd(const BoneKeys& b) {
    return std::max({LastTime<Vector3>(b.position), LastTime<Vector3>(b.euler), LastTime<Vector4>(b.quaternion),
                     LastTime<Vector3>(b.scale)});
}

// Turns the keys into curves and uses them up: b's key lists are moved from, so whatever needs
// them, such as KeysEnd, must run earlier. Channels without keys stay empty curves, which
// BoneTrack::Sample skips.
BoneTrack BuildTrack(BoneKeys&& b, bool loop, float length) {
    BoneTrack track;
    track.path = std::move(b.path);
    if (!b.position.empty()) {
        // Worked out before the next line moves the keys away.
        bool wrap = Wraps<Vector3>(b.position, loop, length);
        track.position = Curve<Vector3>(std::move(b.position), b.interpolation, wrap);
    }
    if (!b.euler.empty()) {
        bool wrap = Wraps<Vector3>(b.euler, loop, length);
        track.rotation = RotationCurve::FromEuler(std::move(b.euler), b.interpolation, wrap);
    } else if (!b.quaternion.empty()) {
        bool wrap = Wraps<Vector4>(b.quaternion, loop, length);
        track.rotation = RotationCurve::FromQuaternions(std::move(b.quaternion), b.interpolation, wrap);
    }
    if (!b.scale.empty()) {
        bool wrap = Wraps<Vector3>(b.scale, loop, length);
        track.scale = Curve<Vector3>(std::move(b.scale), b.interpolation, wrap);
    }
    return track;
}

}  // namespace

// Nothing is returned both for an absent member and for a wrong one, but only the wrong one is
// reported. Callers then fall back: a bone to its clip's setting, a clip to Smooth.
std::optional<Interpolation> AnimationClip::ReadInterpolation(const JsonField& owner) {
    JsonField f = owner["interpolation"];
    if (!f.exists()) return std::nullopt;
    std::string name = f.AsString();
    if (name == "Linear") return Interpolation::Linear;
    if (name == "Smooth") return Interpolation::Smooth;
    f.Fail("expected \"Linear\" or \"Smooth\", found \"" + name + "\"");
    return std::nullopt;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const JsonField& clip) {
    // Faults are judged by the rise of this count, so those reported before this clip do not
    // reject it.
    const int errorsBefore = clip.errors().count();
    if (!clip.isObject()) {
        clip.Fail("expected a clip object");
        return nullptr;
    }
    clip.ExpectOnly({"name", "length", "loop", "interpolation", "bones", "events"});
    std::string name = clip.RequiredString("name");
    if (clip["name"].isString() && name.empty()) clip["name"].Fail("a clip needs a name");
    bool loop = clip.Bool("loop", false);
    Interpolation interpolation = ReadInterpolation(clip).value_or(Interpolation::Smooth);

    // Bones are read in full before any track is built, because the default length is the latest
    // key time and both the length check and the wrapping need the final length.
    std::vector<BoneKeys> bones;
    JsonField list = clip.RequiredArray("bones");
    float keysEnd = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        bones.push_back(ReadBone(list.At(i), interpolation));
        keysEnd = std::max(keysEnd, KeysEnd(bones.back()));
    }
    // Keys ending at 0.6 give 0.6 s when no length is written. A clip whose only keys are at time
    // 0 has to state its length, or the check below fails.
    float length = clip.Number("length", keysEnd);
    // Written as a negation so that a NaN is refused as well.
    if (!(length > 0.0f)) clip["length"].Fail("a clip's length must be above 0 seconds");
    for (const BoneKeys& b : bones) {
        // Uses the same margin as Wraps, so a key that rounding puts just past the end still
        // passes.
        if (KeysEnd(b) > length + 1e-4f)
            b.field.Fail("a key lies beyond the clip's length of " + std::to_string(length) + " s");
    }

    // Built even when faults were found, so the events below are checked in the same load; the
    // result is then dropped at the return.
    auto result = std::make_shared<AnimationClip>(name, length, loop);
    for (BoneKeys& b : bones) result->AddBone(BuildTrack(std::move(b), loop, length));

    JsonField events = clip.OptionalArray("events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        JsonField e = events.At(i);
        e.ExpectOnly({"time", "function", "string", "float", "int"});
        AnimationEvent event{e.RequiredNumber("time"), e.RequiredString("function"), e.String("string", {}),
                             e.Number("float", 0.0f), e.Int("int", 0)};
        // Both ends are allowed: an event at 0 and one at exactly the length are valid.
        if (event.time < 0.0f || event.time > length) e["time"].Fail("an event must lie within the clip");
        result->AddEvent(std::move(event));
    }
    return clip.errors().count() == errorsBefore ? result : nullptr;
}

}  // namespace Engine
