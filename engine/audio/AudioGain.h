#pragma once
// Conversions between decibels and linear amplitude gain for the mixer and the synthesiser.
// Invariant: kSilenceDecibels (-80 dB) or below is exactly zero gain, and zero gain reads back as -80 dB.

namespace Engine {

constexpr float kSilenceDecibels = -80.0f;

// gain = 10^(dB / 20); 0 at or below -80 dB (and for NaN).
float DecibelsToGain(float decibels);
// The inverse; -80 dB for gains at or below 10^-4 (and for NaN).
float GainToDecibels(float gain);

}  // namespace Engine
