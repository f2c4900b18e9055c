/*
 * Checks a level's record, its level file and its flight against each other and reports mismatches
 * to the RecordRegistry by file and path. CheckLevel runs from the record to the document to the
 * flight, and ends early when the next part is absent. FlightMarkerFaults holds the rules for the
 * order of the flight's markers and returns its findings as text, which CheckLevel splits into
 * path and message. FlightHalts turns the same markers into the times and buildings at which the
 * flight halts, and relies on the order those rules demand.
 */
#include "game/flow/levels/LevelRules.h"

#include <glm/geometric.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/bots/BotConfig.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/timeline/TimelineManager.h"

namespace Rooftop::Flow {
namespace {

constexpr float kJoinTolerance = 0.05f;  // world units between the intro's end and a level flight's start

// Index 2 on a track named "Flight" gives flight.tracks["Flight"].markers[2]; the index counts
// from 0 in the order of track.markers().
std::string MarkerPath(const Engine::TrackAsset& track, std::size_t index) {
    return "flight.tracks[\"" + track.name() + "\"].markers[" + std::to_string(index) + "]";
}

// The barrels and crates name their records; a missing one would leave the prop out of the level.
void CheckPropRecords(const LevelDocument& document, RecordRegistry& registry) {
    // One row per prop list: its JSON field, the record type its ids must belong to, and a pointer
    // to the LevelBuilding member, so that one loop serves both lists.
    struct Kind {
        const char* field;
        const char* type;
        std::vector<LevelProp> LevelBuilding::*props;
    };
    const Kind kinds[] = {{"barrels", Combat::ExplosiveConfig::RecordType, &LevelBuilding::Barrels},
                          {"crates", Combat::CrateConfig::RecordType, &LevelBuilding::Crates}};
    for (std::size_t b = 0; b < document.Buildings.size(); ++b) {
        for (const Kind& kind : kinds) {
            const std::vector<LevelProp>& props = document.Buildings[b].*kind.props;
            for (std::size_t k = 0; k < props.size(); ++k) {
                if (registry.Defines(kind.type, props[k].Record)) continue;
                registry.Report(
                    document.File,
                    "buildings[" + std::to_string(b) + "]." + kind.field + "[" + std::to_string(k) + "].record",
                    std::string("expected the id of a ") + kind.type + " record; there is none \"" + props[k].Record +
                        "\"");
            }
        }
    }
}

}  // namespace

// The last output counts as the flight. The result is null without outputs, and may be null when
// the output has no source, so callers test it.
const Engine::TrackAsset* FlightTrack(const Engine::TimelineAsset& flight) {
    if (flight.outputs().empty()) return nullptr;
    return flight.outputs().back().sourceObject;
}

// Works in two passes: names become kinds first, then each kind is checked against its neighbours.
// For two buildings, SpawnZombies, StopHelicopter, SpawnZombies, LoopStart, LoopEnd, LevelComplete
// gives no faults.
std::vector<std::string> FlightMarkerFaults(const Engine::TrackAsset& track, int buildings) {
    std::vector<std::string> faults;
    const std::vector<Engine::Marker>& markers = track.markers();
    std::vector<SignalType> kinds;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        SignalType kind;
        const std::string name = markers[i].signal ? markers[i].signal->name() : std::string();
        if (!SignalTypeFromName(name, kind)) {
            faults.push_back(MarkerPath(track, i) +
                             ": expected a \"StopHelicopter\", \"SpawnZombies\", \"LoopStart\", "
                             "\"LoopEnd\" or \"LevelComplete\" signal, not \"" +
                             name + "\"");
            // Stops at the first unknown name: skipping it would put `kinds` out of step with
            // `markers`, and the neighbour checks below would blame the wrong markers.
            return faults;
        }
        kinds.push_back(kind);
    }
    // A track without markers is caught here too; the empty test must come first because back()
    // needs an element.
    if (kinds.empty() || kinds.back() != SignalType::LevelComplete) {
        faults.push_back("flight.tracks[\"" + track.name() +
                         "\"].markers: expected \"LevelComplete\" as the last marker");
    }
    int spawns = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        switch (kinds[i]) {
            case SignalType::SpawnZombies: {
                ++spawns;
                // Only the next marker is looked at; whether a LoopStart found there is closed
                // properly is left to its own case.
                const bool halts = i + 1 < kinds.size() && (kinds[i + 1] == SignalType::StopHelicopter ||
                                                            kinds[i + 1] == SignalType::LoopStart);
                if (!halts) {
                    faults.push_back(MarkerPath(track, i) +
                                     ": expected \"StopHelicopter\" or a \"LoopStart\"/\"LoopEnd\" pair right after "
                                     "\"SpawnZombies\"");
                }
                break;
            }
            case SignalType::LoopStart:
                // LoopStart, StopHelicopter, LoopEnd yields two faults: one here for the start and
                // one below for the end.
                if (i + 1 >= kinds.size() || kinds[i + 1] != SignalType::LoopEnd) {
                    faults.push_back(MarkerPath(track, i) +
                                     ": expected \"LoopEnd\" right after \"LoopStart\" (a loop holds no other marker)");
                }
                break;
            case SignalType::LoopEnd:
                if (i == 0 || kinds[i - 1] != SignalType::LoopStart) {
                    faults.push_back(MarkerPath(track, i) +
                                     ": expected \"LoopEnd\" to close a \"LoopStart\" right before it");
                }
                break;
            case SignalType::LevelComplete:
                if (i + 1 != kinds.size())
                    faults.push_back(MarkerPath(track, i) + ": expected \"LevelComplete\" only as the last marker");
                break;
            // A stop has no neighbour rule of its own, so several may follow one another at a
            // building.
            case SignalType::StopHelicopter:
                break;
        }
    }
    // FlightHalts numbers buildings by counting these markers, so one too many or too few would
    // tie halts to the wrong building.
    if (spawns != buildings) {
        faults.push_back("flight.tracks[\"" + track.name() +
                         "\"].markers: expected one \"SpawnZombies\" per building (" + std::to_string(buildings) +
                         "), found " + std::to_string(spawns));
    }
    return faults;
}

// Each halt carries the index of the latest SpawnZombies marker, counted from 0; a halt before the
// first one carries -1. Unknown signals are passed over, not reported.
std::vector<FlightHalt> FlightHalts(const Engine::TrackAsset& track, double loopStep) {
    std::vector<FlightHalt> halts;
    int building = -1;
    double loopStart = -1.0;
    for (const Engine::Marker& m : track.markers()) {
        SignalType kind;
        if (!m.signal || !SignalTypeFromName(m.signal->name(), kind)) continue;
        if (kind == SignalType::SpawnZombies) ++building;
        if (kind == SignalType::StopHelicopter) halts.push_back({m.time, building});
        if (kind == SignalType::LoopStart) loopStart = m.time;
        // A step of 0 or less would keep the loop below from ending. -1 stands for no LoopStart
        // yet, so a loop starting at time 0 still counts.
        if (kind == SignalType::LoopEnd && loopStart >= 0.0 && loopStep > 0.0) {
            // A loop from 4.0 to 5.0 with a step of 0.5 gives halts at 4.0, 4.5 and 5.0. The small
            // margin keeps the last one when repeated addition lands just above the end time.
            for (double t = loopStart; t <= m.time + 1e-6; t += loopStep) halts.push_back({t, building});
        }
    }
    return halts;
}

void CheckLevel(const LevelConfig& level, const std::string& id, const Engine::TimelineAsset* intro,
                RecordRegistry& registry) {
    const std::string source = registry.SourceOf(LevelConfig::RecordType, id);
    // Keeps the text before the first ": "; when there is none, find returns npos and the whole
    // text is kept.
    const std::string recordFile = source.substr(0, source.find(": "));
    const std::string recordPath = std::string(LevelConfig::RecordType) + "." + id;
    if (level.FriendlyBotConfig && level.FriendlyBotConfig->Type != Combat::BotType::Friendly) {
        registry.Report(recordFile, recordPath + ".FriendlyBotConfig", "expected a BotConfig of Type \"Friendly\"");
    }
    for (std::size_t b = 0; b < level.Buildings.size(); ++b) {
        const auto& waves = level.Buildings[b].Waves;
        for (std::size_t w = 0; w < waves.size(); ++w) {
            for (std::size_t k = 0; k < waves[w].Bots.size(); ++k) {
                const auto& bot = waves[w].Bots[k];
                if (bot && bot->Type == Combat::BotType::Zombie) continue;
                if (!bot) continue;  // a missing id is reported already
                registry.Report(recordFile,
                                recordPath + ".Buildings[" + std::to_string(b) + "].Waves[" + std::to_string(w) +
                                    "].Bots[" + std::to_string(k) + "]",
                                "expected a BotConfig of Type \"Zombie\" (waves hold zombies only)");
            }
        }
    }
    const LevelDocument* document = level.Document.get();
    // The record's own checks stand above this return, so they run even when the level file did
    // not load.
    if (!document) return;  // the file's own faults are reported already
    const std::string& file = document->File;
    const int stops = static_cast<int>(level.Buildings.size());
    // A mismatch does not end the check: the loop below runs over the document's own buildings and
    // never indexes the record's.
    if (static_cast<int>(document->Buildings.size()) != stops) {
        registry.Report(file, "buildings",
                        "expected " + std::to_string(stops) + " buildings, one per building stop of LevelConfig \"" +
                            id + "\", found " + std::to_string(document->Buildings.size()));
    }
    for (std::size_t i = 0; i < document->Buildings.size(); ++i) {
        if (document->Buildings[i].Friendly.empty()) {
            registry.Report(file, "buildings[" + std::to_string(i) + "].friendly",
                            "expected at least one \"Friendly\" point");
        }
        // Every stop has waves; with nowhere to stand its zombies would wait in the queue for good
        // and the level could never be won.
        if (document->Buildings[i].Zombie.empty()) {
            registry.Report(file, "buildings[" + std::to_string(i) + "].zombie", "expected at least one zombie point");
        }
    }
    CheckPropRecords(*document, registry);
    if (!document->Flight) return;
    const Engine::TrackAsset* track = FlightTrack(*document->Flight);
    // The join check at the end samples a pose from this track, and the marker checks read it too,
    // so nothing after this can run without it.
    if (!track || track->type() != Engine::TrackType::Animation) {
        registry.Report(file, "flight.outputs", "expected the flight's last output to be an animation track");
        return;
    }
    // The count comes from the record's building stops, not from the buildings in the file.
    for (const std::string& fault : FlightMarkerFaults(*track, stops)) {
        // Every fault reads "path: message"; the cut falls at the first ": " and the 2 skips the
        // colon and the space.
        const std::size_t colon = fault.find(": ");
        registry.Report(file, fault.substr(0, colon), fault.substr(colon + 2));
    }
    // FlightMarkerFaults reads the flight track alone, so markers on the timeline's own marker
    // track would otherwise go unnoticed.
    if (!document->Flight->markerTrack().markers().empty()) {
        registry.Report(file, "flight.markers", "expected the markers on the flight track \"" + track->name() + "\"");
    }
    const Engine::TrackAsset* introTrack = intro ? FlightTrack(*intro) : nullptr;
    Engine::BonePose introEnd, levelStart;
    // Compares the intro's pose at its full duration with the flight's at time 0. Without an
    // intro, or when either cannot be sampled, the join is left unchecked.
    if (introTrack && introTrack->Sample(intro->duration(), introEnd) && track->Sample(0.0, levelStart)) {
        const Engine::Vector3 gap = levelStart.position - introEnd.position;
        // The straight-line distance counts: a gap of (0.03, 0, 0.03) is about 0.042 and passes,
        // (0.04, 0, 0.04) is about 0.057 and is reported.
        if (glm::length(gap) > kJoinTolerance) {
            registry.Report(file, "flight.tracks[\"" + track->name() + "\"].clips[0].keys[0].position",
                            "expected the flight to begin where the intro flight ends");
        }
    }
}

}  // namespace Rooftop::Flow
