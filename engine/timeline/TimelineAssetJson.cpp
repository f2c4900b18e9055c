// Reading of a timeline document (the format is described in TimelineAsset.h).

#include <map>

#include "engine/timeline/TimelineAsset.h"

namespace Engine {
namespace {

// The signals of one timeline, shared by name; with a declared list, other names are refused.
class SignalTable {
public:
    // The presence of the list closes the table, not its content: an empty "signals" list refuses
    // every name, while leaving it out lets markers introduce names freely.
    explicit SignalTable(const JsonField& declared) : _closed(declared.exists()) {
        for (std::size_t i = 0; i < declared.size(); ++i) {
            std::string name = declared.At(i).AsString();
            if (name.empty()) continue;
            if (_signals.count(name)) declared.At(i).Fail("signal \"" + name + "\" is declared twice");
            _signals[name] = std::make_shared<SignalAsset>(name);
        }
    }
    std::shared_ptr<const SignalAsset> Get(const JsonField& field) {
        std::string name = field.AsString();
        if (name.empty()) {
            // This message is for a string that is really empty. Any other field without a usable
            // name only yields null, and ReadMarkers then adds no marker.
            if (field.isString()) field.Fail("a marker needs a signal name");
            return nullptr;
        }
        auto it = _signals.find(name);
        if (it != _signals.end()) return it->second;
        if (_closed) {
            field.Fail("signal \"" + name + "\" is not among the timeline's \"signals\"");
            return nullptr;
        }
        // The first use of a name creates its asset, and later markers with that name find it
        // above and share it.
        return _signals[name] = std::make_shared<SignalAsset>(name);
    }

private:
    bool _closed;
    std::map<std::string, std::shared_ptr<SignalAsset>> _signals;
};

// A fault is recorded and reading goes on, here and in the readers below, so one load can report
// several faults; FromJson discards the asset at the end.
template <class Owner>  // a track or the timeline itself
void ReadMarkers(const JsonField& list, SignalTable& signals, Owner& owner) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonField m = list.At(i);
        m.ExpectOnly({"time", "signal"});
        float time = m.RequiredNumber("time");
        if (time < 0.0f) m["time"].Fail("a marker's time must not be negative");
        if (auto signal = signals.Get(m["signal"])) owner.AddMarker(time, std::move(signal));
    }
}

// Positions and the two kinds of rotation are gathered in separate lists, so a key may carry only
// one of them and each curve gets just the keys that name it.
TimelineClip ReadClip(const JsonField& c, const std::string& trackName) {
    c.ExpectOnly({"start", "duration", "keys", "interpolation"});
    TimelineClip clip;
    clip.start = c.Number("start", 0.0f);
    if (clip.start < 0.0) c["start"].Fail("a clip cannot start before 0");
    Interpolation interpolation = AnimationClip::ReadInterpolation(c).value_or(Interpolation::Smooth);
    std::vector<Curve<Vector3>::Key> positions, eulers;
    std::vector<Curve<Vector4>::Key> quaternions;
    JsonField keys = c.RequiredArray("keys");
    if (keys.isArray() && keys.size() == 0) keys.Fail("a clip needs at least one key");
    float last = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        JsonField k = keys.At(i);
        k.ExpectOnly({"time", "position", "rotation", "quaternion"});
        float time = k.RequiredNumber("time");
        if (time < last || time < 0.0f) k["time"].Fail("keys must be in time order from 0");
        // Keeps the largest time seen, so one bad key does not lower the bar: with times 0, 4, 3,
        // 3.5 both 3 and 3.5 are faulted. Equal times pass.
        last = std::max(last, time);
        if (k["position"].exists()) positions.push_back({time, k["position"].AsVector3(), {}});
        if (k["rotation"].exists()) eulers.push_back({time, k["rotation"].AsVector3(), {}});
        if (JsonField q = k["quaternion"]; q.exists()) {
            if (q.size() != 4)
                q.Fail("expected [x, y, z, w]");
            else
                quaternions.push_back(
                    {time,
                     Vector4(q.At(0).AsNumber(), q.At(1).AsNumber(), q.At(2).AsNumber(), q.At(3).AsNumber()),
                     {}});
        }
        if (!k["position"].exists() && !k["rotation"].exists() && !k["quaternion"].exists()) {
            k.Fail("a key needs a \"position\", a \"rotation\" or a \"quaternion\"");
        }
    }
    // Both kinds fill the same rotation curve below, where the quaternions would replace the Euler
    // keys.
    if (!eulers.empty() && !quaternions.empty())
        c.Fail("give rotations either as \"rotation\" or as \"quaternion\", not both");
    // Keys at 0 and 4 give a duration of 4 by default. A stated 6 leaves two seconds after the
    // last key, and a stated 3 is a fault.
    clip.duration = c.Number("duration", last);
    if (clip.duration < last) c["duration"].Fail("a key lies beyond the clip's duration");

    BoneTrack track;  // path "": the bound object itself
    if (!positions.empty()) track.position = Curve<Vector3>(std::move(positions), interpolation);
    if (!eulers.empty()) track.rotation = RotationCurve::FromEuler(std::move(eulers), interpolation);
    if (!quaternions.empty()) track.rotation = RotationCurve::FromQuaternions(std::move(quaternions), interpolation);
    // A clip with a single key at 0 has duration 0; its animation is given 0.001 s instead, while
    // clip.duration stays 0.
    auto animation =
        std::make_shared<AnimationClip>(trackName, static_cast<float>(std::max(clip.duration, 1e-3)), false);
    animation->AddBone(std::move(track));
    clip.animation = std::move(animation);
    return clip;
}

void ReadTrack(const JsonField& t, SignalTable& signals, TimelineAsset& asset) {
    t.ExpectOnly({"name", "type", "clips", "markers"});
    std::string name = t.RequiredString("name");
    if (t["name"].isString() && name.empty()) t["name"].Fail("a track needs a name");
    // Checked before AddTrack, or the lookup would find the new track itself.
    if (!name.empty() && asset.FindTrack(name)) t["name"].Fail("track \"" + name + "\" is defined twice");
    std::string typeName = t.String("type", "Animation");
    // An unknown type is read as Animation so that the clips and markers can still be checked; the
    // fault below rejects the timeline anyway.
    TrackType type = typeName == "Signal" ? TrackType::Signal : TrackType::Animation;
    if (typeName != "Animation" && typeName != "Signal")
        t["type"].Fail("expected \"Animation\" or \"Signal\", found \"" + typeName + "\"");
    TrackAsset& track = asset.AddTrack(name, type);
    JsonField clips = t.OptionalArray("clips");
    if (type == TrackType::Signal && clips.size() > 0) clips.Fail("a signal track has no clips");
    for (std::size_t i = 0; i < clips.size(); ++i) track.AddClip(ReadClip(clips.At(i), name));
    ReadMarkers(t.OptionalArray("markers"), signals, track);
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const JsonField& root, const AssetSource& source) {
    if (!root.isObject()) {
        root.Fail("expected a timeline object with \"tracks\"");
        return nullptr;
    }
    // The error list belongs to the whole document, which may already hold faults from elsewhere.
    // With 2 before and 2 after, this timeline is accepted; with 3 after, it is refused.
    const int errorsBefore = root.errors().count();
    root.ExpectOnly({"name", "duration", "signals", "tracks", "markers", "outputs"});
    auto asset = std::make_shared<TimelineAsset>();
    asset->SetName(root.String("name", source.path));
    // Built before any marker is read, and shared by all tracks and the timeline itself, so equal
    // names give the same asset.
    SignalTable signals(root.OptionalArray("signals"));
    JsonField tracks = root.RequiredArray("tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) ReadTrack(tracks.At(i), signals, *asset);
    ReadMarkers(root.OptionalArray("markers"), signals, *asset);

    // Output names are looked up among the tracks, so this has to follow the track loop. An empty
    // list means no outputs at all, unlike a missing one, which takes every animation track.
    JsonField outputs = root.OptionalArray("outputs");
    if (outputs.exists()) {
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            std::string name = outputs.At(i).AsString();
            const TrackAsset* track = asset->FindTrack(name);
            if (track) {
                asset->AddOutput(*track);
            } else if (!name.empty()) {
                outputs.At(i).Fail("no track \"" + name + "\"");
            }
        }
    } else {
        for (const auto& t : asset->tracks()) {
            if (t->type() == TrackType::Animation) asset->AddOutput(*t);
        }
    }
    // The -1 default asks Finish to work out the end by itself. A negative number written in the
    // document is a fault, even though Finish would treat it the same way.
    double duration = root.Number("duration", -1.0f);
    if (root["duration"].exists() && duration < 0.0) root["duration"].Fail("a duration must not be negative");
    // Runs after all tracks and markers are in, since the end time and the sorted marker list are
    // taken from them.
    asset->Finish(duration);
    return root.errors().count() == errorsBefore ? asset : nullptr;
}

}  // namespace Engine
