/*
 * Converts through powers of ten; the negated comparisons send NaN down the silent branch, since
 * comparing it yields false.
 */
#include "engine/audio/AudioGain.h"

#include <cmath>

namespace Engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float GainToDecibels(float gain) {
    if (!(gain > 1e-4f)) return kSilenceDecibels;  // 10^(-80 / 20)
    return 20.0f * std::log10(gain);
}

}  // namespace Engine
