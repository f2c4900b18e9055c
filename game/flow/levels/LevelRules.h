#pragma once
// The checks a level must pass beyond its fields: what the flight, the level file and the waves
// must hold together for the level to be playable and winnable. Each fault is reported to the
// registry naming the file, the JSON path and what was expected.

#include <string>
#include <vector>

namespace Engine {
class TimelineAsset;
class TrackAsset;
}  // namespace Engine

namespace Rooftop::Flow {

class RecordRegistry;
struct LevelConfig;

// The track of a flight that carries the markers and moves the player rig: its last output.
const Engine::TrackAsset* FlightTrack(const Engine::TimelineAsset& flight);

// Faults of a level flight's marker sequence for `buildings` stops: one "SpawnZombies" per stop,
// each followed by a halt ("StopHelicopter", or "LoopStart" right before its "LoopEnd"), every
// signal one of the five kinds, and "LevelComplete" last. Each fault is "<markers path>: <what>".
std::vector<std::string> FlightMarkerFaults(const Engine::TrackAsset& track, int buildings);

// A halt of a flight: a moment (seconds) at which the helicopter holds still over stop
// `building`, or one of the poses it circles that stop through (every `loopStep` seconds of a
// loop, both ends included).
struct FlightHalt {
    double time;
    int building;
};
std::vector<FlightHalt> FlightHalts(const Engine::TrackAsset& track, double loopStep);

// Checks one level record: its file against its buildings (a roof for every stop, a "Friendly"
// point on each, as many stops as the record has), its flight, the waves (zombie records only),
// and that the intro flight ends where the level flight begins.
void CheckLevel(const LevelConfig& level, const std::string& id, const Engine::TimelineAsset* intro,
                RecordRegistry& registry);

}  // namespace Rooftop::Flow
