#include "engine/audio/SynthRecipeParser.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/audio/JsonFieldReader.h"
#include "engine/audio/MusicNotes.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

using nlohmann::json;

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

void ReadEnvelope(JsonFieldReader& part, SynthEnvelope& envelope) {
    std::optional<JsonFieldReader> fields = part.Nested("envelope");
    if (!fields) return;
    fields->Choice("type", envelope.kind,
                   {{"adsr", EnvelopeKind::Adsr}, {"exponential", EnvelopeKind::Exponential}}, true);
    if (envelope.kind == EnvelopeKind::Adsr) {
        fields->OnlyKeys({"type", "attack", "decay", "sustain", "release"});
        fields->Number("sustain", envelope.sustain, 0.0, 1.0);
        fields->Number("decay", envelope.decay, 0.0, kMaxSeconds);
    } else {
        fields->OnlyKeys({"type", "attack", "decay", "release"});
        fields->Number("decay", envelope.decay, 0.0001, kMaxSeconds, true);
    }
    fields->Number("attack", envelope.attack, 0.0, kMaxSeconds);
    fields->Number("release", envelope.release, 0.0, kMaxSeconds);
}

void ReadTremolo(JsonFieldReader& part, SynthPart& out) {
    std::optional<JsonFieldReader> fields = part.Nested("tremolo");
    if (!fields) return;
    fields->OnlyKeys({"rate", "depth"});
    fields->Number("rate", out.tremoloRate, 0.01, 1000.0, true);
    out.tremoloDepth = 1.0;
    fields->Number("depth", out.tremoloDepth, 0.0, 1.0);
}

void ReadWave(JsonFieldReader& part, SynthPart& out) {
    part.Choice("wave", out.wave,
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

void ReadSequence(JsonFieldReader& part, SynthPart& out) {
    ReadWave(part, out);
    part.Number("tempo", out.tempo, 1.0, 1000.0, true);
    const json* notes = part.Array("notes", true);
    if (!notes) return;
    if (notes->empty()) return part.Fail(part.PathOf("notes"), "needs at least one note");
    double beats = 0.0;
    for (std::size_t i = 0; i < notes->size() && part.ok(); ++i) {
        SynthNote note;
        const json& item = (*notes)[i];
        if (!item.is_string() || !ParseNote(item.get<std::string>(), note)) {
            part.Fail(part.ElementPath("notes", i),
                      "expected a note such as \"C4\", \"F#3\" or \"Bb5\", or \"-\" for a rest, optionally "
                      "followed by \":beats\" (more than 0, at most 64), got " +
                          JsonFieldReader::Quote(item));
        }
        out.notes.push_back(note);
        beats += note.beats;
    }
    out.duration = beats * 60.0 / out.tempo;
}

void ReadPart(JsonFieldReader& part, SynthPart& out) {
    part.Choice("type", out.kind,
                {{"noise", SynthPart::Kind::Noise},
                 {"tone", SynthPart::Kind::Tone},
                 {"sequence", SynthPart::Kind::Sequence}},
                true);
    switch (out.kind) {
        case SynthPart::Kind::Noise: {
            part.OnlyKeys(PartKeys({"duration", "color", "seed"}));
            part.Choice(
                "color", out.color,
                {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
            std::int64_t seed = -1;
            part.Integer("seed", seed, 0, 0xFFFFFFFFll);
            if (seed >= 0) out.seed = static_cast<std::uint32_t>(seed);
            break;
        }
        case SynthPart::Kind::Tone:
            part.OnlyKeys(PartKeys({"duration", "wave", "frequency", "frequencyEnd", "sweep"}));
            ReadWave(part, out);
            part.Number("frequency", out.frequency, 1.0, kMaxHz, true);
            part.Number("frequencyEnd", out.frequencyEnd, 1.0, kMaxHz);
            part.Choice("sweep", out.sweep,
                        {{"exponential", SweepCurve::Exponential}, {"linear", SweepCurve::Linear}});
            break;
        case SynthPart::Kind::Sequence:
            part.OnlyKeys(PartKeys({"wave", "tempo", "notes"}));
            ReadSequence(part, out);
            break;
    }
    if (out.kind != SynthPart::Kind::Sequence)
        part.Number("duration", out.duration, kMinSeconds, kMaxSeconds, true);
    part.Number("start", out.start, 0.0, kMaxSeconds);
    std::int64_t repeat = 1;
    part.Integer("repeat", repeat, 1, 10000);
    out.repeat = static_cast<int>(repeat);
    part.Number("every", out.every, kMinSeconds, kMaxSeconds);
    part.Number("gain", out.gain, -80.0, kMaxGainDecibels);
    part.Number("lowpass", out.lowpass, 1.0, kMaxHz);
    part.Number("highpass", out.highpass, 1.0, kMaxHz);
    ReadEnvelope(part, out.envelope);
    ReadTremolo(part, out);
}

void ReadRecipe(JsonFieldReader& root, SynthRecipe& recipe) {
    root.OnlyKeys({"sampleRate", "duration", "normalize", "loop", "seed", "parts"});
    std::int64_t sampleRate = recipe.sampleRate;
    root.Integer("sampleRate", sampleRate, 8000, 192000);
    recipe.sampleRate = static_cast<int>(sampleRate);
    root.Number("duration", recipe.duration, kMinSeconds, kMaxSeconds);
    root.Number("normalize", recipe.normalize, -60.0, 0.0);
    root.Boolean("loop", recipe.loop);
    std::int64_t seed = recipe.seed;
    root.Integer("seed", seed, 0, 0xFFFFFFFFll);
    recipe.seed = static_cast<std::uint32_t>(seed);
    const json* parts = root.Array("parts", true);
    if (!parts) return;
    if (parts->empty()) return root.Fail("parts", "needs at least one part");
    for (std::size_t i = 0; i < parts->size() && root.ok(); ++i) {
        JsonFieldReader part = root.Element(*parts, "parts", i);
        recipe.parts.emplace_back();
        ReadPart(part, recipe.parts.back());
        if (part.ok() && recipe.parts.back().end() > kMaxSeconds) {
            part.Fail(root.ElementPath("parts", i), "ends " + std::to_string(recipe.parts.back().end()) +
                                                        " s into the clip, later than the longest clip (" +
                                                        std::to_string(static_cast<int>(kMaxSeconds)) +
                                                        " s)");
        }
    }
}

}  // namespace

std::optional<SynthRecipe> ParseSynthRecipe(const std::string& text, const std::string& file) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        Debug::LogError("Synth recipe " + file + ": not valid JSON near byte " + std::to_string(error.byte) +
                        " (" + error.what() + ")");
        return std::nullopt;
    }
    SynthRecipe recipe;
    recipe.name = std::filesystem::path(file).stem().string();
    std::string error;
    JsonFieldReader root(document, "", error);
    ReadRecipe(root, recipe);
    if (!error.empty()) {
        Debug::LogError("Synth recipe " + file + ": " + error);
        return std::nullopt;
    }
    return recipe;
}

std::optional<SynthRecipe> LoadSynthRecipe(const std::string& path) {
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
