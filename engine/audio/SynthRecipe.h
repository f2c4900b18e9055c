#pragma once
// What the synthesiser makes a clip from: parts (noise bursts, tones with optional sweeps, note
// sequences) on a mono timeline, each shaped by envelope, filters, tremolo and gain and optionally
// repeated. Plain data read by SynthRecipeParser; the defaults below are also the JSON defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class SynthWave { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Pink, Brown };
enum class SweepCurve { Exponential, Linear };
enum class EnvelopeKind { None, Adsr, Exponential };

// Shapes each sounding event (a noise burst, a tone, one note). Times in seconds.
struct SynthEnvelope {
    EnvelopeKind kind = EnvelopeKind::None;
    double attack = 0.0;   // linear rise from 0 to 1
    double decay = 0.0;    // ADSR: linear fall to `sustain`; exponential: time constant (1/e)
    double sustain = 1.0;  // ADSR level 0..1 held until the release
    double release = 0.0;  // linear fade to 0 that ends with the event
};

// One note of a sequence: a frequency (0 for a rest) held for a number of beats.
struct SynthNote {
    double frequency = 0.0;  // Hz; 0 is a rest
    double beats = 1.0;
};

struct SynthPart {
    enum class Kind { Noise, Tone, Sequence };
    Kind kind = Kind::Tone;
    double start = 0.0;           // seconds from the clip's start
    double duration = 0.0;        // seconds (noise and tone; a sequence's follows from its notes)
    int repeat = 1;               // the part sounds this many times...
    std::optional<double> every;  // ...starting this many seconds apart; none: back to back
    double gain = 0.0;            // decibels
    SynthEnvelope envelope;
    std::optional<double> lowpass;   // cut-off, Hz
    std::optional<double> highpass;  // cut-off, Hz
    double tremoloRate = 0.0;        // Hz; 0 is none. Each cycle starts at its quietest point.
    double tremoloDepth = 0.0;       // 0..1: share of the amplitude the tremolo takes away

    NoiseColor color = NoiseColor::White;  // noise
    std::optional<std::uint32_t> seed;     // noise; defaults to one derived from the recipe's seed

    SynthWave wave = SynthWave::Sine;            // tone and sequence
    double frequency = 440.0;                    // tone: Hz at the start
    std::optional<double> frequencyEnd;          // tone: Hz at the end (a sweep); none holds the pitch
    SweepCurve sweep = SweepCurve::Exponential;  // tone

    double tempo = 120.0;          // sequence: beats per minute
    std::vector<SynthNote> notes;  // sequence

    // Seconds between the starts of two repeats.
    double interval() const { return every.value_or(duration); }
    // Seconds from the clip's start to the end of the last repeat.
    double end() const { return start + interval() * (repeat - 1) + duration; }
};

struct SynthRecipe {
    std::string name;                 // the clip's name (a file's name without extension)
    int sampleRate = 48000;           // Hz
    std::optional<double> duration;   // seconds; none ends the clip with its last part
    std::optional<double> normalize;  // scale so the peak sits at this level, decibels (<= 0)
    // Made to repeat seamlessly: what sounds past the end comes back in at the start, events
    // that reach the end are not faded out, and filters start in the state they end in.
    bool loop = false;
    std::uint32_t seed = 1;  // source of the noise parts' seeds
    std::vector<SynthPart> parts;
};

}  // namespace Engine
