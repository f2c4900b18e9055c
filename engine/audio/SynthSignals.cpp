/*
 * Computes one value per call, so a caller builds a sound sample by sample. The noise source and
 * the filter carry state between calls, so separate sounds need separate objects and their samples
 * must be drawn in order. The oscillator and envelope are pure functions of phase or time and can
 * be evaluated at any point.
 */
#include "engine/audio/SynthSignals.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

// Xorshift maps zero to zero, so a zero seed would give a constant -1; a fixed non-zero state
// replaces it.
NoiseSource::NoiseSource(NoiseColor color, std::uint32_t seed)
    : _color(color), _state(seed != 0 ? seed : 0x9E3779B9u) {}

float NoiseSource::NextWhite() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Dividing by 2^31 spreads the state over 0..2 before the shift down: 0x80000000 gives 0.
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
}

float NoiseSource::Next() {
    const float white = NextWhite();
    switch (_color) {
        case NoiseColor::White:
            return white;
        case NoiseColor::Pink: {
            float* b = _pink;
            b[0] = 0.99886f * b[0] + white * 0.0555179f;
            b[1] = 0.99332f * b[1] + white * 0.0750759f;
            b[2] = 0.96900f * b[2] + white * 0.1538520f;
            b[3] = 0.86650f * b[3] + white * 0.3104856f;
            b[4] = 0.55000f * b[4] + white * 0.5329522f;
            b[5] = -0.7616f * b[5] - white * 0.0168980f;
            // b[6] still holds a term from the previous call's white sample; it is replaced only
            // after this sum.
            const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362f;
            b[6] = white * 0.115926f;
            return pink * 0.11f;
        }
        case NoiseColor::Brown:
            // The division is the leak that bounds the sum: a constant input of 1 settles at 1
            // instead of growing.
            _brown = (_brown + 0.02f * white) / 1.02f;
            return _brown * 3.5f;
    }
    return white;
}

float WaveSample(SynthWave wave, double phase) {
    // floor, unlike truncation, also wraps negative phases upwards: -0.25 becomes 0.75.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case SynthWave::Sine:
            return static_cast<float>(std::sin(kTwoPi * cycle));
        case SynthWave::Square:
            return cycle < 0.5 ? 1.0f : -1.0f;
        case SynthWave::Saw:
            return static_cast<float>(cycle < 0.5 ? 2.0 * cycle : 2.0 * cycle - 2.0);
        case SynthWave::Triangle:
            if (cycle < 0.25) return static_cast<float>(4.0 * cycle);
            if (cycle < 0.75) return static_cast<float>(2.0 - 4.0 * cycle);
            return static_cast<float>(4.0 * cycle - 4.0);
    }
    return 0.0f;
}

double EnvelopeLevel(const SynthEnvelope& envelope, double t, double duration) {
    if (envelope.kind == EnvelopeKind::None) return 1.0;
    const double rise = envelope.attack > 0.0 ? std::min(t / envelope.attack, 1.0) : 1.0;
    const double fall = envelope.release > 0.0 ? std::clamp((duration - t) / envelope.release, 0.0, 1.0) : 1.0;
    const double sinceAttack = std::max(t - envelope.attack, 0.0);
    double body = 1.0;
    if (envelope.kind == EnvelopeKind::Exponential) {
        body = envelope.decay > 0.0 ? std::exp(-sinceAttack / envelope.decay) : 1.0;
    } else if (sinceAttack < envelope.decay) {
        // decay is above zero here, since sinceAttack is at least zero and below it. With sustain
        // 0.5, the middle of the decay gives 0.75.
        body = 1.0 - (1.0 - envelope.sustain) * sinceAttack / envelope.decay;
    } else {
        body = envelope.sustain;
    }
    return rise * body * fall;
}

OnePoleLowPass::OnePoleLowPass(double cutoffHz, int sampleRate)
    : _a(static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate))) {}

float OnePoleLowPass::Process(float x) {
    _y += _a * (x - _y);
    return _y;
}

}  // namespace Engine
