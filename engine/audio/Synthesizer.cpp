#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/audio/AudioGain.h"
#include "engine/audio/SynthRecipeParser.h"
#include "engine/audio/SynthSignals.h"
#include "engine/content/IntegerConversion.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

constexpr double kEndFadeSeconds = 0.002;  // every event ends with this fade, so none ends in a click
constexpr double kTwoPi = 6.283185307179586;

// One sounding stretch of a part: a noise burst, a tone or one note.
struct SynthEvent {
    std::size_t first = 0;  // sample offset in the part
    std::size_t count = 0;  // samples
    double frequency = 0.0;
    double frequencyEnd = 0.0;
};

std::size_t SamplesFor(double seconds, int sampleRate) {
    return SaturatingInteger<std::size_t>(std::round(seconds * sampleRate));
}

std::uint32_t PartSeed(const SynthRecipe& recipe, std::size_t partIndex, const SynthPart& part) {
    if (part.seed) return *part.seed;
    // splitmix32-style finaliser of (recipe seed, part index): neighbouring parts get unrelated noise.
    std::uint32_t x = recipe.seed * 0x9E3779B1u + static_cast<std::uint32_t>(partIndex + 1) * 0x85EBCA77u;
    x = (x ^ (x >> 16)) * 0x7FEB352Du;
    x = (x ^ (x >> 15)) * 0x846CA68Bu;
    return x ^ (x >> 16);
}

std::vector<SynthEvent> EventsOf(const SynthPart& part, int sampleRate) {
    if (part.kind != SynthPart::Kind::Sequence) {
        const double end = part.frequencyEnd.value_or(part.frequency);
        return {{0, SamplesFor(part.duration, sampleRate), part.frequency, end}};
    }
    std::vector<SynthEvent> events;
    const double secondsPerBeat = 60.0 / part.tempo;
    double beat = 0.0;
    for (const SynthNote& note : part.notes) {
        const std::size_t first = SamplesFor(beat * secondsPerBeat, sampleRate);
        beat += note.beats;
        const std::size_t last = SamplesFor(beat * secondsPerBeat, sampleRate);
        if (note.frequency > 0.0) events.push_back({first, last - first, note.frequency, note.frequency});
    }
    return events;
}

double SweptFrequency(const SynthPart& part, const SynthEvent& event, double progress) {
    if (event.frequencyEnd == event.frequency) return event.frequency;
    if (part.sweep == SweepCurve::Linear) return event.frequency + (event.frequencyEnd - event.frequency) * progress;
    return event.frequency * std::pow(event.frequencyEnd / event.frequency, progress);
}

// Adds one event into the part's samples; `fadeOut` ends it with the anti-click fade.
void RenderEvent(const SynthPart& part, const SynthEvent& event, int sampleRate, bool fadeOut, NoiseSource& noise,
                 std::vector<float>& out) {
    const double duration = static_cast<double>(event.count) / sampleRate;
    double phase = 0.0;
    for (std::size_t i = 0; i < event.count && event.first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        float source;
        if (part.kind == SynthPart::Kind::Noise) {
            source = noise.Next();
        } else {
            source = WaveSample(part.wave, phase);
            phase += SweptFrequency(part, event, t / duration) / sampleRate;
        }
        const double endFade = fadeOut ? std::min((duration - t) / kEndFadeSeconds, 1.0) : 1.0;
        out[event.first + i] += source * static_cast<float>(EnvelopeLevel(part.envelope, t, duration) * endFade);
    }
}

// Runs a one-pole low-pass over the samples, keeping its output (low) or what it takes away (high).
// Circular: a first pass leaves the filter in its end state, so a loop has no seam.
void Filter(std::vector<float>& samples, double cutoffHz, int sampleRate, bool high, bool circular) {
    OnePoleLowPass filter(cutoffHz, sampleRate);
    if (circular) {
        for (float x : samples) filter.Process(x);
    }
    for (float& x : samples) {
        const float low = filter.Process(x);
        x = high ? x - low : low;
    }
}

// Filters, tremolo and gain over the whole part.
void ShapePart(const SynthPart& part, int sampleRate, bool loop, std::vector<float>& samples) {
    if (part.lowpass) Filter(samples, *part.lowpass, sampleRate, false, loop);
    if (part.highpass) Filter(samples, *part.highpass, sampleRate, true, loop);
    const float gain = DecibelsToGain(static_cast<float>(part.gain));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double level = gain;
        if (part.tremoloRate > 0.0) {
            const double t = static_cast<double>(i) / sampleRate;
            level *= 1.0 - part.tremoloDepth * (0.5 + 0.5 * std::cos(kTwoPi * part.tremoloRate * t));
        }
        samples[i] *= static_cast<float>(level);
    }
}

void Normalize(std::vector<float>& samples, double peakDecibels) {
    float peak = 0.0f;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    if (peak <= 0.0f) return;
    const float scale = DecibelsToGain(static_cast<float>(peakDecibels)) / peak;
    for (float& x : samples) x *= scale;
}

// The samples of one repeat of a part.
std::vector<float> RenderPart(const SynthRecipe& recipe, std::size_t index, std::size_t clipLength) {
    const SynthPart& part = recipe.parts[index];
    std::vector<float> samples(SamplesFor(part.duration, recipe.sampleRate), 0.0f);
    NoiseSource noise(part.color, PartSeed(recipe, index, part));
    const std::size_t offset = SamplesFor(part.start, recipe.sampleRate);
    for (const SynthEvent& event : EventsOf(part, recipe.sampleRate)) {
        // In a loop an event that runs to the clip's end continues at its start: no fade there
        // (judged at the first repeat).
        const bool fadeOut = !recipe.loop || offset + event.first + event.count < clipLength;
        RenderEvent(part, event, recipe.sampleRate, fadeOut, noise, samples);
    }
    ShapePart(part, recipe.sampleRate, recipe.loop, samples);
    return samples;
}

// The field of the part whose repeats take the recipe past kMaxRenderedSamples; empty when
// the recipe stays within it. Every repeat of a part is rendered into the mix in full.
std::string FieldBeyondTheRenderBudget(const SynthRecipe& recipe) {
    double rendered = 0.0;
    for (std::size_t index = 0; index < recipe.parts.size(); ++index) {
        const SynthPart& part = recipe.parts[index];
        rendered += static_cast<double>(SamplesFor(part.duration, recipe.sampleRate)) * part.repeat;
        if (rendered > kMaxRenderedSamples) {
            const char* field = part.repeat > 1                          ? "repeat"
                                : part.kind == SynthPart::Kind::Sequence ? "notes"
                                                                         : "duration";
            return "parts[" + std::to_string(index) + "]." + field;
        }
    }
    return {};
}

// The clip of `recipe`; errors name `source` (its file, or its name when it has none).
std::shared_ptr<AudioClip> Render(const SynthRecipe& recipe, const std::string& source) {
    if (recipe.parts.empty()) {
        Debug::LogError("Synth recipe " + source + ": has no parts");
        return nullptr;
    }
    if (std::string field = FieldBeyondTheRenderBudget(recipe); !field.empty()) {
        Debug::LogError("Synth recipe " + source + ": " + field + ": the parts up to here render more than " +
                        std::to_string(static_cast<long long>(kMaxRenderedSamples)) +
                        " samples with all their repeats (four 120 s clips at 192000 Hz)");
        return nullptr;
    }
    double end = 0.0;
    for (const SynthPart& part : recipe.parts) end = std::max(end, part.end());
    const std::size_t length = std::max<std::size_t>(SamplesFor(recipe.duration.value_or(end), recipe.sampleRate), 1);
    std::vector<float> mix(length, 0.0f);
    for (std::size_t index = 0; index < recipe.parts.size(); ++index) {
        const SynthPart& part = recipe.parts[index];
        const std::vector<float> samples = RenderPart(recipe, index, length);
        for (int round = 0; round < part.repeat; ++round) {
            const std::size_t offset = SamplesFor(part.start + round * part.interval(), recipe.sampleRate);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const std::size_t at = offset + i;
                if (at < length) {
                    mix[at] += samples[i];
                } else if (recipe.loop) {
                    mix[at % length] += samples[i];  // what runs past the end of a loop comes back in at its start
                }
            }
        }
    }
    if (recipe.normalize) Normalize(mix, *recipe.normalize);
    return AudioClip::FromFloat(recipe.name, std::move(mix), 1, recipe.sampleRate);
}

}  // namespace

std::shared_ptr<AudioClip> Synthesize(const SynthRecipe& recipe) {
    return Render(recipe, recipe.name);
}

std::shared_ptr<AudioClip> SynthesizeFile(const std::string& path) {
    const std::optional<SynthRecipe> recipe = LoadSynthRecipe(path);
    return recipe ? Render(*recipe, path) : nullptr;
}

bool SynthesizeFolder(const std::string& folder, std::map<std::string, std::shared_ptr<AudioClip>>& clips) {
    std::error_code failure;
    std::vector<std::filesystem::path> files;
    std::filesystem::directory_iterator it(folder, failure);
    for (; !failure && it != std::filesystem::directory_iterator(); it.increment(failure)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    if (failure) {
        Debug::LogError("Synth recipes: cannot read the folder " + folder + " (" + failure.message() + ")");
        return false;
    }
    std::sort(files.begin(), files.end());  // the same order, and the same log, on every machine
    bool allGood = true;
    for (const auto& file : files) {
        std::shared_ptr<AudioClip> clip = SynthesizeFile(file.string());
        if (clip) {
            clips[clip->name()] = std::move(clip);
        } else {
            allGood = false;
        }
    }
    return allGood;
}

}  // namespace Engine
