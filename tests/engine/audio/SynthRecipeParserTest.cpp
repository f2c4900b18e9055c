/*
 * Hands recipes to ParseSynthRecipe as JSON text and checks either the recipe that comes back or
 * the error that is logged. The good cases compare fields one by one, first with nearly everything
 * set, then with almost nothing set so the defaults show. The bad cases expect an empty result and
 * a message built from the given path, the path of the field inside the JSON, and the problem. A
 * LogCapture has to exist before the parse call, since the checks read the messages it collected
 * during that call.
 */
#include "engine/audio/SynthRecipeParser.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::LogCapture;

// One recipe holds all three kinds of part, so a field that is read into the wrong part or dropped
// shows up here. The clip's name comes from the path: folder and extension go, and
// content/audio/Test_Sound.json becomes Test_Sound.
TEST(SynthRecipeParserTest, AFullRecipeIsReadWithEveryField) {
    const auto recipe = ParseSynthRecipe(R"({
        "sampleRate": 44100, "duration": 2.5, "normalize": -1.5, "loop": true, "seed": 99,
        "parts": [
            { "type": "noise", "color": "pink", "start": 0.5, "duration": 0.25, "gain": -6, "seed": 4,
              "repeat": 3, "every": 0.5, "lowpass": 2000, "highpass": 100,
              "envelope": { "type": "exponential", "attack": 0.01, "decay": 0.05, "release": 0.02 },
              "tremolo": { "rate": 8 } },
            { "type": "tone", "wave": "saw", "frequency": 200, "frequencyEnd": 50, "sweep": "linear", "duration": 1,
              "envelope": { "type": "adsr", "attack": 0.1, "decay": 0.2, "sustain": 0.3, "release": 0.4 } },
            { "type": "sequence", "wave": "triangle", "tempo": 150, "notes": ["A4", "-:0.5", "C#5:1.5"] }
        ] })",
                                         "content/audio/Test_Sound.json");
    // Has to be an ASSERT: the lines below dereference the recipe, which an EXPECT would let them
    // do even when it is empty.
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->name, "Test_Sound");
    EXPECT_EQ(recipe->sampleRate, 44100);
    // Exact comparison of doubles works here because the JSON text and the C++ literal are the
    // same decimal number, with no arithmetic in between.
    EXPECT_EQ(recipe->duration, 2.5);
    EXPECT_EQ(recipe->normalize, -1.5);
    EXPECT_TRUE(recipe->loop);
    EXPECT_EQ(recipe->seed, 99u);
    // Stops the test before parts[0] to parts[2] are indexed if one of them was dropped.
    ASSERT_EQ(recipe->parts.size(), 3u);

    const SynthPart& noise = recipe->parts[0];
    EXPECT_EQ(noise.kind, SynthPart::Kind::Noise);
    EXPECT_EQ(noise.color, NoiseColor::Pink);
    EXPECT_EQ(noise.seed, 4u);
    EXPECT_EQ(noise.start, 0.5);
    EXPECT_EQ(noise.duration, 0.25);
    EXPECT_EQ(noise.gain, -6.0);
    EXPECT_EQ(noise.repeat, 3);
    // The interval runs from one start to the next, not from the end of one play to the next
    // start, so it equals "every".
    EXPECT_EQ(noise.interval(), 0.5);
    // Three plays begin at 0.5, 1.0 and 1.5 s: the start plus two intervals of 0.5. The last one
    // lasts 0.25 s, so the part ends at 1.75 s.
    EXPECT_EQ(noise.end(), 0.5 + 1.0 + 0.25);
    EXPECT_EQ(noise.lowpass, 2000.0);
    EXPECT_EQ(noise.highpass, 100.0);
    EXPECT_EQ(noise.envelope.kind, EnvelopeKind::Exponential);
    EXPECT_EQ(noise.envelope.decay, 0.05);
    EXPECT_EQ(noise.envelope.release, 0.02);
    EXPECT_EQ(noise.tremoloRate, 8.0);
    // The recipe gives a tremolo rate but no depth; the depth then defaults to full.
    EXPECT_EQ(noise.tremoloDepth, 1.0);

    const SynthPart& tone = recipe->parts[1];
    EXPECT_EQ(tone.wave, SynthWave::Saw);
    EXPECT_EQ(tone.frequency, 200.0);
    EXPECT_EQ(tone.frequencyEnd, 50.0);
    EXPECT_EQ(tone.sweep, SweepCurve::Linear);
    EXPECT_EQ(tone.envelope.sustain, 0.3);
    // With no "every" in the recipe the interval falls back to the duration, 1 s here, so repeats
    // would follow back to back.
    EXPECT_EQ(tone.interval(), 1.0);

    const SynthPart& sequence = recipe->parts[2];
    EXPECT_EQ(sequence.wave, SynthWave::Triangle);
    ASSERT_EQ(sequence.notes.size(), 3u);
    // The three notes cover the forms of the text: a bare pitch, a rest written as "-" and stored
    // as frequency 0, and a length in beats after the colon.
    EXPECT_EQ(sequence.notes[0].frequency, 440.0);
    EXPECT_EQ(sequence.notes[1].frequency, 0.0);
    EXPECT_EQ(sequence.notes[1].beats, 0.5);
    EXPECT_EQ(sequence.notes[2].beats, 1.5);
    // A sequence takes no duration of its own; it is worked out from the notes. A4 has no suffix
    // and counts one beat, so 1 + 0.5 + 1.5 = 3 beats at 150 per minute give 1.2 s. The comparison
    // allows for rounding because the parser may do the arithmetic in another order.
    EXPECT_DOUBLE_EQ(sequence.duration, 3.0 * 60.0 / 150.0);
}

TEST(SynthRecipeParserTest, DefaultsFillWhatARecipeLeavesOut) {
    const auto recipe =
        ParseSynthRecipe(R"({"parts": [{"type": "tone", "frequency": 300, "duration": 0.5}]})", "t.json");
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->sampleRate, 48000);
    // Duration and normalize are left empty rather than set to 0. For normalize the difference
    // matters, because 0 is a legal level (the accepted range is -60 to 0).
    EXPECT_FALSE(recipe->duration);
    EXPECT_FALSE(recipe->normalize);
    EXPECT_FALSE(recipe->loop);
    const SynthPart& part = recipe->parts[0];
    EXPECT_EQ(part.wave, SynthWave::Sine);
    EXPECT_EQ(part.sweep, SweepCurve::Exponential);
    // The sweep curve has a default even for a steady tone; it is the empty frequencyEnd that
    // tells there is no second frequency.
    EXPECT_FALSE(part.frequencyEnd);
    EXPECT_EQ(part.envelope.kind, EnvelopeKind::None);
    EXPECT_EQ(part.repeat, 1);
    EXPECT_EQ(part.gain, 0.0);
}

TEST(SynthRecipeParserTest, ErrorsNameTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* json;
        // Only a piece of the logged text. Entries that stop at the colon, such as
        // "parts[0].wave:", pin the field and leave the rest of the wording free.
        const char* message;
    };
    // Many top-level cases also carry an empty "parts", which is an error itself, yet one message
    // is expected: a bad or unknown top-level field is reported first and parsing stops there.
    // Unknown fields depend on the part's type, so "frequency" is refused in noise and "duration"
    // in a sequence. The two end-time cases use values that pass alone: a start of 30 plus a
    // duration of 100 gives 130 s, and so do 13 plays of 10 s, both past the 120 s limit.
    const Case cases[] = {
        {R"([1, 2])", "(root): expected an object"},
        {R"({})", "parts: is required"},
        {R"({"parts": []})", "parts: needs at least one part"},
        {R"({"parts": {}})", "parts: expected an array"},
        {R"({"parts": [5]})", "parts[0]: expected an object, got 5"},
        {R"({"sampleRate": 44100.5, "parts": []})",
         "sampleRate: expected a whole number from 8000 to 192000, got 44100.5"},
        {R"({"seed": -1, "parts": []})", "seed: expected a whole number from 0 to 4294967295, got -1"},
        {R"({"loop": "yes", "parts": []})", "loop: expected true or false"},
        {R"({"normalize": 3, "parts": []})", "normalize: expected a number from -60 to 0, got 3"},
        {R"({"lenght": 1, "parts": []})", "lenght: unknown field"},
        {R"({"parts": [{"duration": 1}]})", "parts[0].type: is required"},
        {R"({"parts": [{"type": "drum", "duration": 1}]})",
         R"(parts[0].type: expected one of "noise", "tone", "sequence", got "drum")"},
        {R"({"parts": [{"type": "noise"}]})", "parts[0].duration: is required"},
        {R"({"parts": [{"type": "noise", "duration": 0}]})", "parts[0].duration: expected a number from 0.001 to 120"},
        {R"({"parts": [{"type": "noise", "duration": 1, "color": "blue"}]})", "parts[0].color: expected one of"},
        {R"({"parts": [{"type": "noise", "duration": 1, "frequency": 40}]})", "parts[0].frequency: unknown field"},
        {R"({"parts": [{"type": "tone", "duration": 1}]})", "parts[0].frequency: is required"},
        {R"({"parts": [{"type": "tone", "frequency": "high", "duration": 1}]})",
         R"(parts[0].frequency: expected a number from 1 to 96000, got "high")"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "wave": "pulse"}]})", "parts[0].wave:"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "gain": 30}]})", "parts[0].gain:"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "envelope": 2}]})",
         "parts[0].envelope: expected an object, got 2"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "envelope": {"attack": 1}}]})",
         "parts[0].envelope.type: is required"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "envelope": {"type": "adsr", "attack": "fast"}}]})",
         R"(parts[0].envelope.attack: expected a number from 0 to 120, got "fast")"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "envelope": {"type": "exponential"}}]})",
         "parts[0].envelope.decay: is required"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1,
                        "envelope": {"type": "exponential", "decay": 1, "sustain": 0.5}}]})",
         "parts[0].envelope.sustain: unknown field"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "tremolo": {"depth": 0.5}}]})",
         "parts[0].tremolo.rate: is required"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "tremolo": {"rate": 5, "depth": 2}}]})",
         "parts[0].tremolo.depth: expected a number from 0 to 1"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1, "repeat": 0}]})", "parts[0].repeat:"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 1}, {"type": "tone", "frequency": 9,
                        "duration": 100, "start": 30}]})",
         "parts[1]: ends 130.000000 s into the clip, later than the longest clip (120 s)"},
        {R"({"parts": [{"type": "tone", "frequency": 9, "duration": 10, "repeat": 13}]})", "parts[0]: ends 130.000000"},
        {R"({"parts": [{"type": "sequence", "notes": ["A4"]}]})", "parts[0].tempo: is required"},
        {R"({"parts": [{"type": "sequence", "tempo": 100}]})", "parts[0].notes: is required"},
        {R"({"parts": [{"type": "sequence", "tempo": 100, "notes": []}]})", "parts[0].notes: needs at least one note"},
        {R"({"parts": [{"type": "sequence", "tempo": 100, "notes": ["A4", "H4"]}]})",
         R"(parts[0].notes[1]: expected a note such as "C4")"},
        {R"({"parts": [{"type": "sequence", "tempo": 100, "notes": ["A4:0"]}]})", "parts[0].notes[0]:"},
        {R"({"parts": [{"type": "sequence", "tempo": 100, "notes": ["A4:2x"]}]})", "parts[0].notes[0]:"},
        {R"({"parts": [{"type": "sequence", "tempo": 100, "notes": [440]}]})", "parts[0].notes[0]:"},
        {R"({"parts": [{"type": "sequence", "tempo": 100, "notes": ["A4"], "duration": 1}]})",
         "parts[0].duration: unknown field"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count below to that case's own messages.
        LogCapture log;
        EXPECT_FALSE(ParseSynthRecipe(c.json, "content/audio/Bad.json")) << c.json;
        // An ASSERT, because the failure text below reads messages[0], which must exist.
        ASSERT_EQ(log.Count(LogType::Error), 1) << c.json;
        // The message carries the path exactly as it was passed in, folders included, unlike the
        // recipe's name.
        EXPECT_TRUE(log.Contains(std::string("Synth recipe content/audio/Bad.json: ") + c.message))
            << c.json << "\n  logged: " << log.messages[0].text;
    }
}

TEST(SynthRecipeParserTest, BrokenJsonNamesTheFileTheLineAndTheColumn) {
    LogCapture log;
    // Counting from 1, the stray brace is the 13th character, where a value or a closing bracket
    // was due.
    EXPECT_FALSE(ParseSynthRecipe("{\"parts\": [ }", "content/audio/Broken.json"));
    EXPECT_TRUE(log.Contains("Synth recipe content/audio/Broken.json: line 1, column 13: invalid JSON: "))
        << log.messages.at(0).text;
}

TEST(SynthRecipeParserTest, AMissingFileIsReportedByPath) {
    LogCapture log;
    EXPECT_FALSE(LoadSynthRecipe("/nonexistent/audio/Nothing.json"));
    EXPECT_TRUE(log.Contains("Synth recipe /nonexistent/audio/Nothing.json: cannot be read"));
}

// 1e400 is well-formed JSON but lies above the largest double, about 1.8e308. The refusal has to
// name the field, and say so in these words rather than quote the usual 1 to 96000 range.
TEST(SynthRecipeParserTest, ANumberNoDoubleHoldsIsRefusedWithItsField) {
    LogCapture log;
    EXPECT_FALSE(ParseSynthRecipe(R"({"parts": [{"type": "tone", "frequency": 1e400, "duration": 1}]})",
                                  "content/audio/Bad.json"));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(
        log.Contains("Synth recipe content/audio/Bad.json: parts[0].frequency: a number beyond the range of a double"))
        << log.messages[0].text;
}

TEST(SynthRecipeParserTest, ARecipeNestedFiftyThousandDeepIsRefusedWithAShortQuote) {
    // Enough levels to exhaust the stack of code that recurses once per level, whether it is
    // parsing, quoting or freeing the value.
    constexpr int kDepth = 50000;
    LogCapture log;
    EXPECT_FALSE(ParseSynthRecipe(std::string(kDepth, '[') + std::string(kDepth, ']'), "content/audio/Deep.json"));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    // The brackets are valid JSON, so the complaint is about the root being an array. The message
    // quotes the start of the offending value.
    EXPECT_TRUE(log.Contains("Synth recipe content/audio/Deep.json: (root): expected an object, got [[[["));
    // The input is 100,000 characters long, so this bound holds only if the quote is cut short.
    EXPECT_LT(log.messages[0].text.size(), 150u);
}

}  // namespace
}  // namespace Engine
