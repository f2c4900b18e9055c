/*
 * Checks how timeline JSON becomes a TimelineAsset and how faulty JSON is refused. The accepting
 * tests load a fixture file or parse inline text, then look at marker order, defaults and shared
 * signals. The refusing tests expect a null asset together with a logged error that names the
 * source, the path of the field and the reason, for which LogCapture collects the messages. Assets
 * arrive through Load, Parse or FromJson, and the error format is the same for the three.
 */
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;
using Testing::LogCapture;

using TimelineAssetTest = EngineTest;

std::string Fixture(const std::string& name) {
    return Testing::FixturePath("timeline/" + name);
}

TEST_F(TimelineAssetTest, MarkersReadSortedByTimeWithTiesInAuthoredOrder) {
    auto flight = TimelineAsset::Load(AssetSource::File(Fixture("flight.json")));
    ASSERT_TRUE(flight);
    const TrackAsset* track = flight->FindTrack("Flight");
    ASSERT_TRUE(track);
    std::vector<std::string> names;
    std::vector<double> times;
    for (const Marker& m : track->markers()) {
        names.push_back(m.signal->name());
        times.push_back(m.time);
        // Each marker points back to the track that holds it, so a marker taken from a merged list
        // can still be traced to its track.
        EXPECT_EQ(m.track, track);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SpawnZombies", "LoopStart", "StopHelicopter", "LevelComplete"}));
    // SpawnZombies and LoopStart share the time 0.5, so their order rests on the order in the
    // file; an unstable sort could swap them.
    EXPECT_EQ(times, (std::vector<double>{0.5, 0.5, 1.5, 2.0}));

    std::vector<double> all;
    for (const Marker* m : flight->allMarkers()) all.push_back(m->time);
    // The marker at 1.0 lies outside the Flight track, whose own times are 0.5, 0.5, 1.5 and 2.0.
    EXPECT_EQ(all, (std::vector<double>{0.5, 0.5, 1.0, 1.5, 2.0})) << "every track's markers, merged";
}

TEST_F(TimelineAssetTest, DurationAndOutputsDefaultFromTheTracks) {
    auto flight = TimelineAsset::Load(AssetSource::File(Fixture("flight.json")));
    ASSERT_TRUE(flight);
    EXPECT_DOUBLE_EQ(flight->duration(), 2.0);
    // The asset has two tracks, but Cues is a signal track and gets no output.
    ASSERT_EQ(flight->outputs().size(), 1u) << "only animation tracks bind by default";
    EXPECT_EQ(flight->outputs()[0].streamName, "Flight");
    EXPECT_EQ(flight->outputs()[0].sourceObject, flight->FindTrack("Flight"));
    EXPECT_EQ(flight->tracks().size(), 2u);
    EXPECT_EQ(flight->FindTrack("Cues")->type(), TrackType::Signal);
}

TEST_F(TimelineAssetTest, MarkersOfOneSignalShareItsAsset) {
    auto asset = TimelineAsset::Parse(R"({ "duration": 5, "outputs": [],
        "tracks": [ { "name": "A", "type": "Signal", "markers": [ { "time": 1, "signal": "Go" }, { "time": 2, "signal": "Go" } ] } ],
        "markers": [ { "time": 3, "signal": "Go" } ] })",
                                      "inline");
    ASSERT_TRUE(asset);
    const auto& markers = asset->FindTrack("A")->markers();
    // These compare pointers: the markers named Go refer to one signal object, including the one
    // in the timeline's own list, which is found on markerTrack().
    EXPECT_EQ(markers[0].signal, markers[1].signal);
    EXPECT_EQ(asset->markerTrack().markers()[0].signal, markers[0].signal);
    // The stated duration stands, although the last marker is at 3.
    EXPECT_DOUBLE_EQ(asset->duration(), 5.0);
    EXPECT_TRUE(asset->outputs().empty());
    // Signals also compare by value, so a separately made one with the same name is equal.
    EXPECT_TRUE(*markers[0].signal == SignalAsset("Go"));
}

// One refused fixture: the file to load, the path of the field at fault and a piece of the reason
// the error must give.
struct BadFlight {
    const char* file;
    const char* field;
    const char* what;
};

// WithParamInterface adds the parameter without a second test base class; TestWithParam would
// bring its own beside that of EngineTest.
class MalformedTimelineTest : public EngineTest, public ::testing::WithParamInterface<BadFlight> {};

TEST_P(MalformedTimelineTest, IsRefusedWithAnErrorNamingTheFileAndTheField) {
    LogCapture log;
    EXPECT_FALSE(TimelineAsset::Load(AssetSource::File(Fixture(GetParam().file))));
    // Fatal on purpose, because front() below needs at least one message.
    ASSERT_GE(log.Count(LogType::Error), 1);
    const std::string& error = log.messages.front().text;
    EXPECT_NE(error.find(Fixture(GetParam().file) + ": " + GetParam().field), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedTimelineTest,
    ::testing::Values(BadFlight{"bad_marker.json", "tracks[0].markers[1].signal",
                                "\"StopHeli\" is not among the timeline's \"signals\""},
                      BadFlight{"bad_keys.json", "tracks[0].clips[0].keys[2].time", "keys must be in time order"}),
    [](const ::testing::TestParamInfo<BadFlight>& info) { return "File" + std::to_string(info.index); });

TEST_F(TimelineAssetTest, FaultsInsideALargerDocumentAreNamedUnderItsPath) {
    LogCapture log;
    bool ok = ReadAssetDocument(
        R"({ "flight": { "tracks": [ { "name": "F", "type": "Camera" } ] } })",
        AssetSource::File("content/levels/03.json"), [](const JsonField& root) {
            // The callback returns nothing, so the fault inside FromJson has to reach
            // ReadAssetDocument by way of the document's fields and make it return false.
            EXPECT_EQ(TimelineAsset::FromJson(root["flight"], AssetSource::File("content/levels/03.json")), nullptr);
        });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains("content/levels/03.json: flight.tracks[0].type: expected \"Animation\" or \"Signal\""));
}

TEST_F(TimelineAssetTest, NumbersBeyondTheDoubleOrFloatRangeAreRefusedByField) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // 1e400 is beyond a double, whose largest value is about 1.8e308. 1e39 fits a double but not a
    // float, which ends near 3.4e38, so it is refused for positions and rotations. The expected
    // path goes down to the array element, such as position[1].
    const Case cases[] = {
        {R"({"tracks": [{"name": "F", "type": "Animation", "clips": [{"keys": [{"time": 1e400, "position": [0, 0, 0]}]}]}]})",
         "tracks[0].clips[0].keys[0].time: a number beyond the range of a double"},
        {R"({"tracks": [{"name": "F", "type": "Animation", "clips": [{"keys": [{"time": 0, "position": [0, 1e39, 0]}]}]}]})",
         "tracks[0].clips[0].keys[0].position[1]: expected a number within the range of a float"},
        {R"({"tracks": [{"name": "F", "type": "Animation", "clips": [{"keys": [{"time": 0, "rotation": [-1e39, 0, 0]}]}]}]})",
         "tracks[0].clips[0].keys[0].rotation[0]: expected a number within the range of a float"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the error of an earlier one cannot satisfy this check.
        LogCapture log;
        EXPECT_FALSE(TimelineAsset::Parse(c.json, "content/levels/03.json")) << c.json;
        EXPECT_TRUE(log.Contains(std::string("content/levels/03.json: ") + c.fragment))
            << c.fragment << "\n in: " << (log.messages.empty() ? "" : log.messages[0].text);
    }
}

}  // namespace
}  // namespace Engine
