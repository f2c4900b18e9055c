/*
 * Renders whole recipes to clips and measures the samples: hashes for repeatability, zero
 * crossings for pitch, peaks over a window for timing and level. Most tests go from JSON through
 * the parser to Synthesize by way of Render; the later ones write recipe files and use
 * SynthesizeFile or SynthesizeFolder. Sample positions assume the default rate of 48000 unless the
 * recipe sets another, so 4800 samples are a tenth of a second. Cases on the rendering budget
 * check that costly recipes are refused with a named field.
 */
#include "engine/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/SynthRecipeParser.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Testing::HashSamples;
using Testing::LogCapture;
using Testing::Peak;

// Gives null when the recipe does not parse. Tests that use the clip without checking it depend on
// their JSON being valid.
std::shared_ptr<AudioClip> Render(const std::string& json) {
    const auto recipe = ParseSynthRecipe(json, "test.json");
    return recipe ? Synthesize(*recipe) : nullptr;
}

// Upward zero crossings in [first, last): cycles of a tone.
int Cycles(const std::vector<float>& samples, std::size_t first, std::size_t last) {
    int count = 0;
    // Starts at 1 at the earliest because each step looks at the sample before. A tone that begins
    // at zero has no crossing counted for its first cycle, which is why callers allow a difference
    // of one or two.
    for (std::size_t i = std::max<std::size_t>(first, 1); i < last; ++i)
        count += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    return count;
}

// Copies the window [first, last); last must not go past the end of the samples.
float PeakIn(const std::vector<float>& samples, std::size_t first, std::size_t last) {
    return Peak(std::vector<float>(samples.begin() + first, samples.begin() + last));
}

// Mixes the three kinds of part with filters, an envelope, a tremolo and a sweep, so the
// repeatability test passes through all of them. The noise has no seed of its own, which lets the
// recipe's seed decide it.
constexpr const char* kMixedRecipe = R"({"seed": 5, "parts": [
    {"type": "noise", "color": "pink", "duration": 0.3, "lowpass": 3000,
     "envelope": {"type": "exponential", "decay": 0.05}},
    {"type": "tone", "wave": "saw", "frequency": 300, "frequencyEnd": 80, "duration": 0.4, "highpass": 50,
     "tremolo": {"rate": 6, "depth": 0.5}},
    {"type": "sequence", "wave": "square", "tempo": 240, "notes": ["C5", "-", "E5:2"], "start": 0.1}]})";

TEST(SynthesizerTest, TheSameRecipeGivesBitIdenticalSamples) {
    const auto first = Render(kMixedRecipe);
    const auto second = Render(kMixedRecipe);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(HashSamples(first->data()), HashSamples(second->data()));
    std::string reseeded = kMixedRecipe;
    // The 9 is the length of the text "seed": 5 with its quotes, and must change with it. If the
    // text were not found, replace would throw.
    reseeded.replace(reseeded.find("\"seed\": 5"), 9, "\"seed\": 6");
    EXPECT_NE(HashSamples(Render(reseeded)->data()), HashSamples(first->data()));
}

TEST(SynthesizerTest, TheClipIsMonoAtTheRecipeRateAndEndsWithItsLastPart) {
    const auto clip = Render(kMixedRecipe);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "test");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->samples(), 48000u * 11 / 10);  // the sequence: 0.1 s + 4 beats of 0.25 s
    // A duration in the recipe overrides the end of the parts: the 2 s tone is cut to 0.5 s, and
    // 0.5 x 22050 = 11025 samples.
    const auto fixed = Render(R"({"sampleRate": 22050, "duration": 0.5,
                                  "parts": [{"type": "tone", "frequency": 100, "duration": 2}]})");
    EXPECT_EQ(fixed->samples(), 11025u);
}

TEST(SynthesizerTest, ToneFrequencyAndSweepsAreHeard) {
    const auto steady = Render(R"({"parts": [{"type": "tone", "frequency": 1000, "duration": 1}]})");
    EXPECT_NEAR(Cycles(steady->data(), 0, 48000), 1000, 1);
    const auto sweep = Render(R"({"parts": [{"type": "tone", "frequency": 200, "frequencyEnd": 800,
                                            "sweep": "linear", "duration": 1}]})");
    // The frequency is 200 + 600t, so the cycles up to time t are 200t + 300t². That is 20 + 3 =
    // 23 at 0.1 s, and 500 - 423 = 77 between 0.9 and 1 s.
    EXPECT_NEAR(Cycles(sweep->data(), 0, 4800), 23, 2);       // about 215 Hz over the first tenth
    EXPECT_NEAR(Cycles(sweep->data(), 43200, 48000), 77, 2);  // about 770 Hz over the last
}

TEST(SynthesizerTest, SequencesPlaceNotesOnTheBeatAndRestsAreSilent) {
    const auto clip = Render(R"({"parts": [{"type": "sequence", "wave": "sine", "tempo": 120,
                                            "notes": ["A4", "-", "A5:2"]}]})");
    ASSERT_TRUE(clip);
    const auto& x = clip->data();
    // A beat at tempo 120 is 0.5 s or 24000 samples, and the notes fill 1 + 1 + 2 beats. A4
    // therefore gets 440 x 0.5 = 220 cycles, and A5, at 880 Hz for a full second, gets 880.
    ASSERT_EQ(x.size(), 96000u);
    EXPECT_NEAR(Cycles(x, 0, 24000), 220, 1);
    // Exactly zero, not merely quiet: nothing of the note before may run on into the rest.
    EXPECT_EQ(PeakIn(x, 24000, 48000), 0.0f);
    EXPECT_NEAR(Cycles(x, 48000, 96000), 880, 1);
}

TEST(SynthesizerTest, ExponentialEnvelopesDecayAndEveryEventEndsInAFade) {
    const auto clip = Render(R"({"parts": [{"type": "tone", "wave": "square", "frequency": 100, "duration": 1,
                                            "envelope": {"type": "exponential", "decay": 0.1}}]})");
    const auto& x = clip->data();
    // A square wave has the same magnitude throughout, so its peak shows the envelope itself.
    // Sample 4800 is 0.1 s, one time constant, and the window is short enough for the level to
    // fall only slightly within it.
    EXPECT_NEAR(PeakIn(x, 4800, 4900), std::exp(-1.0f), 0.01f);
    EXPECT_LT(std::fabs(x.back()), 1e-3f);
    const auto flat = Render(R"({"parts": [{"type": "tone", "wave": "square", "frequency": 100, "duration": 1}]})");
    // Without an envelope the square would stand at full level to the last sample; a small value
    // there shows the fade at the end of the event.
    EXPECT_LT(std::fabs(flat->data().back()), 0.03f);
}

TEST(SynthesizerTest, PartsRepeatAtTheirIntervalAndALoopWrapsItsTail) {
    const auto clip = Render(R"({"duration": 1, "parts": [{"type": "tone", "wave": "square", "frequency": 1000,
                                  "duration": 0.1, "repeat": 4, "every": 0.3}]})");
    const auto& x = clip->data();
    // Starts are 0.3 s or 14400 samples apart and each play lasts 4800, so windows of 4000 stay
    // clear of the closing fade. The gap checked below lies between the first play's end at 4800
    // and the next start at 14400.
    for (std::size_t start : {0u, 14400u, 28800u, 43200u}) EXPECT_EQ(PeakIn(x, start, start + 4000), 1.0f) << start;
    EXPECT_EQ(PeakIn(x, 6000, 14000), 0.0f);
    const auto looped = Render(R"({"duration": 0.95, "loop": true, "parts": [{"type": "tone", "wave": "square",
                                   "frequency": 1000, "duration": 0.1, "repeat": 4, "every": 0.3}]})");
    // The fourth play starts at 0.9 s and runs 0.05 s past the clip's end, so 2400 samples wrap to
    // the front. They are 50 whole cycles into their tone and line up with the first play, adding
    // to 1 + 1 = 2. The mix is therefore not clamped to full scale.
    EXPECT_EQ(PeakIn(looped->data(), 0, 2400), 2.0f);  // the last repeat's second half lands on the first
}

TEST(SynthesizerTest, ALoopingToneRunsIntoItsOwnStartWithoutAFade) {
    const auto clip = Render(R"({"duration": 0.5, "loop": true,
                                  "parts": [{"type": "tone", "wave": "sine", "frequency": 100, "duration": 0.5}]})");
    const auto& x = clip->data();
    // 50 whole cycles: the last sample leads into the first as its neighbours do.
    EXPECT_NEAR(x.back(), -std::sin(2.0 * 3.14159265 * 100.0 / 48000.0), 1e-4);
}

TEST(SynthesizerTest, NormalizeSetsThePeakAndGainScalesParts) {
    const auto clip = Render(R"({"normalize": -6, "parts": [{"type": "noise", "duration": 0.2, "gain": -20}]})");
    // -6 dB is 10^(-6/20), about 0.5012. The part's own gain of -20 leaves no trace, so
    // normalizing comes after the parts are mixed.
    EXPECT_NEAR(Peak(clip->data()), 0.501187f, 1e-5f);
    const auto quiet = Render(R"({"parts": [{"type": "tone", "wave": "square", "frequency": 10, "duration": 0.5,
                                             "gain": -20}]})");
    EXPECT_NEAR(Peak(quiet->data()), 0.1f, 1e-5f);
}

TEST(SynthesizerTest, FiltersDarkenAndBrightenNoise) {
    // The squared changes are divided by the energy because a filter also lowers the level, which
    // alone would make the sum of changes smaller.
    auto energyOfChanges = [](const std::shared_ptr<AudioClip>& clip) {
        double changes = 0.0, energy = 0.0;
        const auto& x = clip->data();
        for (std::size_t i = 1; i < x.size(); ++i) {
            changes += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
            energy += x[i] * x[i];
        }
        return changes / energy;
    };
    const auto plain = Render(R"({"parts": [{"type": "noise", "duration": 0.5}]})");
    const auto dark = Render(R"({"parts": [{"type": "noise", "duration": 0.5, "lowpass": 500}]})");
    const auto bright = Render(R"({"parts": [{"type": "noise", "duration": 0.5, "highpass": 8000}]})");
    EXPECT_LT(energyOfChanges(dark), energyOfChanges(plain) / 10);
    EXPECT_GT(energyOfChanges(bright), energyOfChanges(plain));
}

// The game's sounds, as the content folder holds them.
const char* const kGameSounds[] = {"MainTheme",        "Helicopter_Rotors", "Level_Complete", "Level_Failed",
                                   "Upgrade_Purchase", "Gun_Fire",          "Gun_Reloading",  "Dynamite_Explosion",
                                   "Barrel_Explosion", "Crate_Destroy",     "Zombie_Death",   "Armor_Break",
                                   "Firework_FX",      "Button_Click",      "Coin_Collect"};

TEST(SynthesizerTest, EveryGameSoundHasARecipeThatRendersAudibleAndUnclipped) {
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    LogCapture log;
    ASSERT_TRUE(SynthesizeFolder(std::string(ROOFTOP_SOURCE_DIR) + "/content/audio", clips));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    for (const char* id : kGameSounds) {
        // Must come before clips[id], which would insert a null clip for a missing name; that
        // would crash the lines below.
        ASSERT_TRUE(clips.count(id)) << id;
        const auto& clip = clips[id];
        EXPECT_GT(Peak(clip->data()), 0.25f) << id;
        EXPECT_LE(Peak(clip->data()), 1.0f) << id;
        EXPECT_GT(clip->length(), 0.05f) << id;
        EXPECT_LT(clip->length(), 20.0f) << id;
    }
    // As every listed name was found above, equal counts mean the folder holds no recipe beyond
    // the list. A sound added to the folder has to be added to kGameSounds too.
    EXPECT_EQ(clips.size(), std::size(kGameSounds));
}

struct CostlyRecipe {
    const char* name;
    const char* json;
    const char* field;
};

class CostlyRecipeTest : public ::testing::TestWithParam<CostlyRecipe> {};

// Every field within its own limit, but the repeats together would take minutes to render.
TEST_P(CostlyRecipeTest, IsRefusedNamingTheFieldThatTakesItPastTheRenderingBudget) {
    const CostlyRecipe& c = GetParam();
    const Testing::TempFolder folder("rooftop-costly");
    const std::string path = folder.File("costly.json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before SynthesizeFile opens it.
    std::ofstream(path) << c.json;
    LogCapture log;
    EXPECT_EQ(SynthesizeFile(path), nullptr);
    EXPECT_TRUE(log.Contains(path + ": " + c.field + ": the parts up to here render more than"))
        << (log.messages.empty() ? "" : log.messages.back().text);
}

// In the first recipe the last play starts at 9.999 s and ends at 119.999 s, inside the 120 s
// limit, yet 10,000 plays of 110 s must be rendered. In the second, four noises of 120 s are still
// accepted and the 1 s tone goes over, so the cost adds up across parts. The blame falls on the
// repeat where there is one, otherwise on the duration.
INSTANTIATE_TEST_SUITE_P(
    Recipes, CostlyRecipeTest,
    ::testing::Values(
        CostlyRecipe{
            "ALongToneRepeatedTenThousandTimes",
            R"({"sampleRate":192000,"parts":[{"type":"tone","frequency":440,"duration":110,"repeat":10000,"every":0.001}]})",
            "parts[0].repeat"},
        CostlyRecipe{"ManyLongPartsTogether",
                     R"({"sampleRate":192000,"parts":[{"type":"noise","duration":120},{"type":"noise","duration":120},
                        {"type":"noise","duration":120},{"type":"noise","duration":120},{"type":"tone","frequency":9,"duration":1}]})",
                     "parts[4].duration"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SynthesizerTest, ARepeatedPartWithinTheRenderingBudgetRenders) {
    // 119 plays of 1 s end at 119 s, just under the longest clip, so repeating many times is not
    // refused in itself.
    const auto clip =
        Render(R"({"sampleRate":8000,"parts":[{"type":"tone","frequency":440,"duration":1,"repeat":119,"every":1}]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 119.0f, 0.01f);
}

TEST(SynthesizerTest, AFolderWithABadRecipeLoadsTheRestAndSaysSo) {
    const Testing::TempFolder scratch("rooftop-synth");
    const std::filesystem::path& folder = scratch.Path();
    std::ofstream(folder / "Good.json") << R"({"parts": [{"type": "tone", "frequency": 440, "duration": 0.1}]})";
    std::ofstream(folder / "Bad.json") << R"({"parts": [{"type": "tone", "duration": 0.1}]})";
    // Neither counted as a clip nor expected to be parsed: the folder is searched for recipes, not
    // for every file.
    std::ofstream(folder / "notes.txt") << "not a recipe";
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    LogCapture log;
    // False means that something failed, not that nothing loaded; the good clip is in the map all
    // the same.
    EXPECT_FALSE(SynthesizeFolder(folder.string(), clips));
    EXPECT_EQ(clips.size(), 1u);
    EXPECT_TRUE(clips.count("Good"));
    EXPECT_TRUE(log.Contains("Bad.json: parts[0].frequency: is required"));
    // Takes the folder away so that the second call meets one it cannot read, a different failure
    // from a bad recipe inside it.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(SynthesizeFolder(folder.string(), clips));
    EXPECT_TRUE(log.Contains("cannot read the folder"));
}

}  // namespace
}  // namespace Engine
