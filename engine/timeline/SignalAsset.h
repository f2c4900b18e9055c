#pragma once
// A signal that timeline markers emit: a named kind ("StopHelicopter", "LoopEnd"...). Markers of
// one timeline that name the same signal share one asset; assets compare by name, so signals
// of different timelines match too.

#include <memory>
#include <string>

namespace Engine {

class TrackAsset;

class SignalAsset {
public:
    explicit SignalAsset(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    friend bool operator==(const SignalAsset& a, const SignalAsset& b) { return a._name == b._name; }

private:
    std::string _name;
};

// A point of a timeline that emits a signal when playback passes it.
struct Marker {
    double time = 0.0;  // seconds from the timeline's start
    std::shared_ptr<const SignalAsset> signal;
    const TrackAsset* track = nullptr;  // the track it sits on; null for the timeline's own markers
};

}  // namespace Engine
