/*
 * Turns the JSON text of a synth recipe into a SynthRecipe, checking ranges on the way.
 * LoadSynthRecipe reads the file and hands its text to the two-argument ParseSynthRecipe, which
 * adds an error collector and calls the three-argument one; there ReadRecipe walks the root and
 * gives each part to ReadPart. The Read functions return no status: problems are recorded in the
 * collector reached through the fields, and the loops over parts and notes test it to stop.
 */
#include "engine/audio/SynthRecipeParser.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/audio/MusicNotes.h"
#include "engine/content/AssetJson.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

constexpr double kMaxSeconds = 120.0;      // longest clip, part or envelope stage a recipe may make
constexpr double kMinSeconds = 0.001;      // shortest part
constexpr double kMaxHz = 96000.0;         // highest frequency or cut-off
constexpr double kMaxGainDecibels = 24.0;  // loudest part gain

// The fields every kind of part has, followed by those of one kind.
std::vector<const char*> PartKeys(std::initializer_list<const char*> own) {
    std::vector<const char*> keys = {"type",     "start",   "repeat",   "every",  "gain",
                                     "envelope", "lowpass", "highpass", "tremolo"};
    keys.insert(keys.end(), own);
    return keys;
}

void ReadEnvelope(const JsonField& part, SynthEnvelope& envelope) {
    const JsonField fields = part.OptionalObject("envelope");
    // Without an envelope object the kind stays None, a value the type field cannot name.
    if (!fields.exists()) return;
    envelope.kind = fields.RequiredChoice("type", envelope.kind,
                                          {{"adsr", EnvelopeKind::Adsr}, {"exponential", EnvelopeKind::Exponential}});
    if (envelope.kind == EnvelopeKind::Adsr) {
        fields.ExpectOnly({"type", "attack", "decay", "sustain", "release"});
        envelope.sustain = fields.NumberIn("sustain", envelope.sustain, 0.0, 1.0);
        envelope.decay = fields.NumberIn("decay", envelope.decay, 0.0, kMaxSeconds);
    } else {
        fields.ExpectOnly({"type", "attack", "decay", "release"});
        // Required and above zero here because this decay is a time constant, not a stage that a
        // length of 0 can skip.
        envelope.decay = fields.RequiredNumberIn("decay", 0.0001, kMaxSeconds);
    }
    envelope.attack = fields.NumberIn("attack", envelope.attack, 0.0, kMaxSeconds);
    envelope.release = fields.NumberIn("release", envelope.release, 0.0, kMaxSeconds);
}

void ReadTremolo(const JsonField& part, SynthPart& out) {
    const JsonField fields = part.OptionalObject("tremolo");
    if (!fields.exists()) return;
    fields.ExpectOnly({"rate", "depth"});
    out.tremoloRate = fields.RequiredNumberIn("rate", 0.01, 1000.0);
    // A tremolo given with only a rate gets full depth, unlike the struct's 0, which stands for a
    // part without tremolo.
    out.tremoloDepth = fields.NumberIn("depth", 1.0, 0.0, 1.0);
}

SynthWave ReadWave(const JsonField& part, SynthWave fallback) {
    return part.Choice("wave", fallback,
                       {{"sine", SynthWave::Sine},
                        {"square", SynthWave::Square},
                        {"saw", SynthWave::Saw},
                        {"triangle", SynthWave::Triangle}});
}

// "C4", "F#3:0.5", "-" (a rest), "-:2": a note name or rest, then optionally ':' and beats.
bool ParseNote(const std::string& text, SynthNote& note) {
    const std::size_t colon = text.find(':');
    const std::string pitch = text.substr(0, colon);
    if (colon != std::string::npos) {
        std::istringstream beats(text.substr(colon + 1));
        // Extraction must use up the text: "2;" stops before the end and fails the eof test, as
        // does a trailing space. The negated comparison also turns down NaN.
        if (!(beats >> note.beats) || !beats.eof() || !(note.beats > 0.0) || note.beats > 64.0) return false;
    }
    if (pitch == "-") {
        note.frequency = 0.0;
        return true;
    }
    const std::optional<double> frequency = NoteFrequency(pitch);
    if (frequency) note.frequency = *frequency;
    return frequency.has_value();
}

void ReadSequence(const JsonField& part, SynthPart& out) {
    out.wave = ReadWave(part, out.wave);
    out.tempo = part.RequiredNumberIn("tempo", 1.0, 1000.0);
    const JsonField notes = part.RequiredArray("notes");
    if (!notes.isArray()) return;
    if (notes.size() == 0) {
        notes.Fail("needs at least one note");
        return;
    }
    double beats = 0.0;
    for (std::size_t i = 0; i < notes.size() && part.errors().ok(); ++i) {
        SynthNote note;
        const JsonField item = notes.At(i);
        if (!item.isString() || !ParseNote(item.AsString(), note)) {
            item.Fail(
                "expected a note such as \"C4\", \"F#3\" or \"Bb5\", or \"-\" for a rest, optionally "
                "followed by \":beats\" (more than 0, at most 64), got " +
                item.Quote());
        }
        out.notes.push_back(note);
        beats += note.beats;
    }
    // C4, F#3:0.5 and -:2 add up to 3.5 beats, rests included, which at tempo 120 is 1.75 s.
    // SynthPart::end() relies on this value.
    out.duration = beats * 60.0 / out.tempo;
}

// The type comes first because it decides which keys are allowed and which fields are read; the
// fields shared by the kinds follow the switch.
void ReadPart(const JsonField& part, SynthPart& out) {
    if (!part.ExpectObject()) return;
    out.kind = part.RequiredChoice(
        "type", out.kind,
        {{"noise", SynthPart::Kind::Noise}, {"tone", SynthPart::Kind::Tone}, {"sequence", SynthPart::Kind::Sequence}});
    switch (out.kind) {
        case SynthPart::Kind::Noise: {
            part.ExpectOnly(PartKeys({"duration", "color", "seed"}));
            out.color =
                part.Choice("color", out.color,
                            {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
            // -1 lies outside the accepted range, so it can only mean that no seed was given, and
            // out.seed stays empty; 0 remains a usable seed. The 64-bit value holds the whole
            // unsigned 32-bit range.
            const std::int64_t seed = part.IntegerIn("seed", -1, 0, 0xFFFFFFFFll);
            if (seed >= 0) out.seed = static_cast<std::uint32_t>(seed);
            break;
        }
        case SynthPart::Kind::Tone:
            part.ExpectOnly(PartKeys({"duration", "wave", "frequency", "frequencyEnd", "sweep"}));
            out.wave = ReadWave(part, out.wave);
            out.frequency = part.RequiredNumberIn("frequency", 1.0, kMaxHz);
            out.frequencyEnd = part.OptionalNumberIn("frequencyEnd", 1.0, kMaxHz);
            out.sweep = part.Choice("sweep", out.sweep,
                                    {{"exponential", SweepCurve::Exponential}, {"linear", SweepCurve::Linear}});
            break;
        case SynthPart::Kind::Sequence:
            part.ExpectOnly(PartKeys({"wave", "tempo", "notes"}));
            ReadSequence(part, out);
            break;
    }
    // A sequence had its duration worked out from its notes, and its key list leaves out a
    // duration field.
    if (out.kind != SynthPart::Kind::Sequence)
        out.duration = part.RequiredNumberIn("duration", kMinSeconds, kMaxSeconds);
    out.start = part.NumberIn("start", out.start, 0.0, kMaxSeconds);
    out.repeat = static_cast<int>(part.IntegerIn("repeat", out.repeat, 1, 10000));
    out.every = part.OptionalNumberIn("every", kMinSeconds, kMaxSeconds);
    out.gain = part.NumberIn("gain", out.gain, -80.0, kMaxGainDecibels);
    out.lowpass = part.OptionalNumberIn("lowpass", 1.0, kMaxHz);
    out.highpass = part.OptionalNumberIn("highpass", 1.0, kMaxHz);
    ReadEnvelope(part, out.envelope);
    ReadTremolo(part, out);
}

void ReadRecipe(const JsonField& root, SynthRecipe& recipe) {
    if (!root.ExpectObject()) return;
    root.ExpectOnly({"sampleRate", "duration", "normalize", "loop", "seed", "parts"});
    // The recipe's own values go in as fallbacks, so its struct holds the defaults; the upper
    // bound fits an int, which keeps the cast exact.
    recipe.sampleRate = static_cast<int>(root.IntegerIn("sampleRate", recipe.sampleRate, 8000, 192000));
    recipe.duration = root.OptionalNumberIn("duration", kMinSeconds, kMaxSeconds);
    recipe.normalize = root.OptionalNumberIn("normalize", -60.0, 0.0);
    recipe.loop = root.Bool("loop", recipe.loop);
    recipe.seed = static_cast<std::uint32_t>(root.IntegerIn("seed", recipe.seed, 0, 0xFFFFFFFFll));
    const JsonField parts = root.RequiredArray("parts");
    if (!parts.isArray()) return;
    if (parts.size() == 0) {
        parts.Fail("needs at least one part");
        return;
    }
    for (std::size_t i = 0; i < parts.size() && root.errors().ok(); ++i) {
        const JsonField part = parts.At(i);
        // The part is filled in place and reached through back() each time, since a later
        // emplace_back may move the elements and leave a kept reference dangling.
        recipe.parts.emplace_back();
        ReadPart(part, recipe.parts.back());
        // Fields within their own limits can still add up to too much: a 1 s part repeated 200
        // times back to back ends at 0 + 1 * 199 + 1 = 200 s, over the 120 s limit. The test
        // follows ReadPart because end() needs start, duration, repeat and every.
        if (root.errors().ok() && recipe.parts.back().end() > kMaxSeconds) {
            part.Fail("ends " + std::to_string(recipe.parts.back().end()) +
                      " s into the clip, later than the longest clip (" +
                      std::to_string(static_cast<int>(kMaxSeconds)) + " s)");
        }
    }
}

}  // namespace

std::optional<SynthRecipe> ParseSynthRecipe(const std::string& text, const std::string& file) {
    // One complaint per recipe: later fields often depend on an earlier one (a part's type).
    AssetErrors errors("Synth recipe " + file, AssetErrors::Keep::First);
    return ParseSynthRecipe(text, file, errors);
}

std::optional<SynthRecipe> ParseSynthRecipe(const std::string& text, const std::string& file, AssetErrors& errors) {
    SynthRecipe recipe;
    // Only the path's text is used, nothing is opened: sounds/hit.json names the clip hit.
    recipe.name = std::filesystem::path(file).stem().string();
    // A false answer drops the partly filled recipe, so the caller gets nothing instead of half a
    // recipe.
    if (!ReadAssetDocument(text, errors, [&](const JsonField& root) { ReadRecipe(root, recipe); })) return std::nullopt;
    return recipe;
}

std::optional<SynthRecipe> LoadSynthRecipe(const std::string& path) {
    // Binary mode hands the bytes over as stored, with no line-ending translation on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError("Synth recipe " + path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseSynthRecipe(text.str(), path);
}

}  // namespace Engine
