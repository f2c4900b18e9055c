/*
 * Checks that faulty animation content is refused and that the error tells its author where to
 * look. Each case feeds a clip library or a controller one broken input, from a fixture file or
 * from inline JSON, expects no asset back, and searches the captured log for the source name, the
 * path of the field and the reason. The messages are thus part of what is tested: rewording one
 * means changing its case here. One further test covers the sharing of loaded assets.
 */
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;
using Testing::LogCapture;

using AnimatorControllerTest = EngineTest;

std::string Fixture(const std::string& name) {
    return Testing::FixturePath("animation/" + name);
}

// The field and the reason are looked for separately, so the wording between them is free to
// change.
struct BadFile {
    bool isLibrary;  // a clip library, else a controller
    const char* file;
    const char* field;  // the place the error must name
    const char* what;
};

// Joins the engine fixture with GoogleTest's parameter interface, so that each bad file runs as a
// test of its own with a fresh set-up.
class MalformedAssetTest : public EngineTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(MalformedAssetTest, IsRefusedWithAnErrorNamingTheFileAndTheField) {
    const BadFile& c = GetParam();
    LogCapture log;
    AssetSource source = AssetSource::File(Fixture(c.file));
    // The two loaders return different pointer types, so each branch is reduced to a bool before
    // they meet.
    bool loaded =
        c.isLibrary ? AnimationClipLibrary::Load(source) != nullptr : AnimatorController::Load(source) != nullptr;
    EXPECT_FALSE(loaded);
    // Asserted, not merely expected, because the next line takes the front of the list. Only the
    // first message is examined: the error that names the place must come before any that follow
    // from it.
    ASSERT_GE(log.Count(LogType::Error), 1);
    const std::string& first = log.messages.front().text;
    EXPECT_NE(first.find(Fixture(c.file)), std::string::npos) << first;
    EXPECT_NE(first.find(c.field), std::string::npos) << first;
    EXPECT_NE(first.find(c.what), std::string::npos) << first;
}

// A fault with no field to name uses something else in its place: the syntax error gives the line,
// and the missing file repeats its own name. The tests are called File0 to File3 by position,
// since a file name holds a dot, which GoogleTest does not allow in a test name.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedAssetTest,
    ::testing::Values(BadFile{true, "broken_syntax.json", "invalid JSON", "line 7"},
                      BadFile{true, "bad_key.json", "clips[0].bones[1].euler[1]", "expected [time, x, y, z]"},
                      BadFile{false, "bad_controller.json", "layers[0].transitions[0].conditions[0].parameter",
                              "no parameter \"speed\""},
                      BadFile{false, "missing.json", "missing.json", "cannot be read"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return "File" + std::to_string(info.index); });

struct BadText {
    const char* json;
    const char* fragment;
};

TEST_F(AnimatorControllerTest, ContentFaultsAreNamedByField) {
    // Each text should hold a single fault, so that the message can only come from the rule under
    // test. The misspelt "lenght" is deliberate: an unknown field is an error, not something to be
    // ignored. Indices in the paths count from zero.
    const BadText cases[] = {
        {R"({"layers": []})", "layers: a controller needs at least one layer"},
        {R"({"layers": [{"states": [{"name": "A", "lenght": 2}]}]})", "layers[0].states[0].lenght: unknown field"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Run"}]}]})", "layers[0].states[0].clip: no clips"},
        {R"({"parameters": [{"name": "p", "type": "Number"}], "layers": [{"states": [{"name": "A"}]}]})",
         "parameters[0].type: expected \"Float\", \"Int\", \"Bool\" or \"Trigger\""},
        {R"({"parameters": [{"name": "b", "type": "Bool"}], "layers": [{"states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "b", "mode": "Greater", "threshold": 1}]}]}]})",
         "layers[0].transitions[0].conditions[0].mode: Greater does not apply to the Bool parameter"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
         "layers[0].transitions[0].to: no state \"B\""},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "layers[0].transitions[0]: a transition needs conditions or an exit time"},
        {R"({"layers": [{"states": [{"name": "A", "speed": "fast"}]}]})",
         "layers[0].states[0].speed: expected a number"},
        {R"({"clips": "../../secrets", "layers": [{"states": [{"name": "A"}]}]})",
         "clips: expected the name of a clip library in the controller's folder"},
        // A whole number beyond an int would be undefined behaviour when converted for the compare.
        {R"({"parameters": [{"name": "n", "type": "Int"}], "layers": [{"states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n", "mode": "Equals", "threshold": 3e38}]}]}]})",
         "layers[0].transitions[0].conditions[0].threshold: an integer parameter is compared with a whole number "
         "within "
         "the range of an int"},
    };
    for (const BadText& c : cases) {
        // A new capture for each case keeps one case's message from satisfying the next.
        LogCapture log;
        EXPECT_FALSE(AnimatorController::Parse(c.json, "inline.json")) << c.json;
        // Parse puts the name it was given in front of the field path, so the match also covers
        // which source is blamed.
        EXPECT_TRUE(log.Contains(std::string("inline.json: ") + c.fragment))
            << c.fragment << "\n in: " << (log.messages.empty() ? "" : log.messages[0].text);
    }
}

TEST_F(AnimatorControllerTest, AssetsAreLoadedOncePerSource) {
    auto a = AnimatorController::Load(AssetSource::Resource("animation/zombie_controller"));
    auto b = AnimatorController::Load(AssetSource::Resource("animation/zombie_controller"));
    // Two failed loads would compare equal as well, so the pointer is checked first. The
    // comparison is of addresses: both calls must hand out the same object.
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(AnimationClipLibrary::Load(AssetSource::Resource("animation/humanoid")),
              AnimationClipLibrary::Load(AssetSource::Resource("animation/humanoid")));
}

TEST_F(AnimatorControllerTest, NumbersBeyondTheDoubleOrFloatRangeAreRefusedByField) {
    struct Case {
        bool isLibrary;  // a clip library, else a controller
        const char* json;
        const char* fragment;
    };
    // Two limits are tested. 1e400 is too large even for a double (about 1.8e308), so the number
    // itself cannot be read. 1e39 fits a double but not a float (about 3.4e38), so it is refused
    // when the field is converted; the negative length shows that the limit holds on both sides.
    // In a path such as euler[0][2], the first index is the key and the second the number within
    // it, where 0 is the time.
    const Case cases[] = {
        {true, R"({"clips": [{"name": "W", "bones": [{"path": "A", "euler": [[0, 0, 1e400, 0]]}]}]})",
         "clips[0].bones[0].euler[0][2]: a number beyond the range of a double"},
        {true, R"({"clips": [{"name": "W", "bones": [{"path": "A", "position": [[0, 1e39, 0, 0]]}]}]})",
         "clips[0].bones[0].position[0][1]: expected a number within the range of a float"},
        {true, R"({"clips": [{"name": "W", "length": -1e39, "bones": [{"path": "A", "euler": [[0, 0, 0, 0]]}]}]})",
         "clips[0].length: expected a number within the range of a float"},
        {false, R"({"layers": [{"states": [{"name": "A", "speed": 1e400}]}]})",
         "layers[0].states[0].speed: a number beyond the range of a double"},
        {false, R"({"layers": [{"states": [{"name": "A", "speed": 1e39}]}]})",
         "layers[0].states[0].speed: expected a number within the range of a float"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        bool loaded = c.isLibrary ? AnimationClipLibrary::Parse(c.json, "inline.json") != nullptr
                                  : AnimatorController::Parse(c.json, "inline.json") != nullptr;
        // A number out of range must fail the whole asset, not be clamped or turned into infinity.
        EXPECT_FALSE(loaded) << c.json;
        EXPECT_TRUE(log.Contains(std::string("inline.json: ") + c.fragment))
            << c.fragment << "\n in: " << (log.messages.empty() ? "" : log.messages[0].text);
    }
}

}  // namespace
}  // namespace Engine
