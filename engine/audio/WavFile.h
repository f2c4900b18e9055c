#pragma once
// RIFF WAVE files: loading 16-bit PCM or 32-bit float, mono or stereo, at any sample rate, and
// saving a clip as 16-bit PCM (to listen to synthesised sounds outside the game).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The clip in a WAVE file, named after the file (without folder and extension). Null, with an
// error naming the file and the field at fault, for anything unreadable or unsupported.
std::shared_ptr<AudioClip> LoadWav(const std::string& path);
// Writes the clip as 16-bit PCM (samples clamped to full scale). False, with an error, when it cannot.
bool SaveWav(const AudioClip& clip, const std::string& path);

constexpr std::uint16_t kWavPcm = 1;    // integer samples
constexpr std::uint16_t kWavFloat = 3;  // IEEE float samples
// The 44-byte header of a canonical WAVE file holding `dataBytes` of samples.
std::vector<std::uint8_t> WavHeader(std::uint16_t encoding, int bitsPerSample, int channels, int sampleRate,
                                    std::uint32_t dataBytes);

}  // namespace Engine
