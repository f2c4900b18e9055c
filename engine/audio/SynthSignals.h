#pragma once
// The synthesiser's building blocks: seeded noise of three colours, the four oscillator shapes,
// envelope levels and a one-pole low-pass filter. All deterministic: the same seed and inputs give
// the same samples.

#include <cstdint>

#include "engine/audio/SynthRecipe.h"

namespace Engine {

// Noise in about -1..1: white (xorshift32), pink (-3 dB per octave, Kellet's filter of white) or
// brown (-6 dB per octave, leaky integral of white).
class NoiseSource {
public:
    NoiseSource(NoiseColor color, std::uint32_t seed);
    float Next();

private:
    float NextWhite();

    NoiseColor _color;
    std::uint32_t _state;
    float _pink[7] = {};
    float _brown = 0.0f;
};

// One oscillator sample at `phase` cycles (any value; only the fraction counts), in -1..1.
// Every shape starts its cycle at 0 going up, except the square, which starts high.
float WaveSample(SynthWave wave, double phase);

// Envelope level 0..1 at `t` seconds into an event of `duration` seconds.
double EnvelopeLevel(const SynthEnvelope& envelope, double t, double duration);

// y += a (x - y), a = 1 - e^(-2 pi fc / fs): 6 dB per octave above the cut-off. A high-pass is x
// minus this filter's output.
class OnePoleLowPass {
public:
    OnePoleLowPass(double cutoffHz, int sampleRate);
    float Process(float x);

private:
    float _a;
    float _y = 0.0f;
};

}  // namespace Engine
