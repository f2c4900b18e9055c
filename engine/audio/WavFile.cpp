/*
 * Converts between WAVE bytes and audio clips. Loading reads the whole file into memory, walks its
 * chunks until the sample data is found, and builds the clip from the format read on the way; the
 * parsing helpers hand problems back as text, and LoadWav logs them with the path. Saving builds
 * header and samples in one buffer and writes it in a single call. Multi-byte fields pass through
 * a pair of little-endian helpers, so the machine's own byte order does not matter to them.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uintmax_t kLargestFile = 512u << 20;  // bytes; larger is not a game sound

// Starts at the last byte, the most significant one, and shifts the earlier ones in below it: 0x44
// 0xAC gives 0xAC44, which is 44100. The result holds 32 bits, so count must not exceed 4, and the
// caller must make sure the bytes exist.
std::uint32_t ReadLe(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Appends the lowest byte first and drops whatever lies above count bytes: 44100 in 2 bytes
// becomes 0x44 0xAC.
void WriteLe(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The fields of the fmt chunk that decoding depends on. The zero defaults do not pass
// FormatProblem, so the struct is usable only after ReadFormat has succeeded.
struct WavFormat {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

// The error text for a format the clip cannot hold; empty when it is fine.
std::string FormatProblem(const WavFormat& format) {
    // Checked first because the sample width expected below depends on the encoding.
    if (format.encoding != kWavPcm && format.encoding != kWavFloat) {
        return "fmt.audioFormat: " + std::to_string(format.encoding) +
               " is not supported (expected 1, PCM, or 3, float)";
    }
    const std::uint16_t expectedBits = format.encoding == kWavPcm ? 16 : 32;
    if (format.bitsPerSample != expectedBits) {
        return "fmt.bitsPerSample: " + std::to_string(format.bitsPerSample) + " is not supported (expected " +
               std::to_string(expectedBits) + (format.encoding == kWavPcm ? " for PCM)" : " for float)");
    }
    // Besides limiting what is supported, this keeps zero out of MakeClip, which divides by the
    // channel count.
    if (format.channels != 1 && format.channels != 2) {
        return "fmt.channels: " + std::to_string(format.channels) + " is not supported (expected 1 or 2)";
    }
    // The upper bound also lets the rate be cast to int later without changing its value.
    if (format.sampleRate < 1 || format.sampleRate > 384000) {
        return "fmt.sampleRate: " + std::to_string(format.sampleRate) + " Hz is out of range (1 to 384000)";
    }
    return {};
}

// Reads the fmt chunk; the encoding of an extensible file is in the first bytes of its sub-format.
std::string ReadFormat(const std::uint8_t* chunk, std::uint32_t size, WavFormat& format) {
    // The last basic field is 2 bytes at offset 14, so 16 bytes are enough for every read up to
    // the extensible case.
    if (size < 16) return "fmt: the chunk is " + std::to_string(size) + " bytes (expected at least 16)";
    format.encoding = static_cast<std::uint16_t>(ReadLe(chunk, 2));
    format.channels = static_cast<std::uint16_t>(ReadLe(chunk + 2, 2));
    format.sampleRate = ReadLe(chunk + 4, 4);
    // Bytes 8 to 13, the byte rate and frame size, are skipped; MakeClip works out the sample
    // layout from channels and bits.
    format.bitsPerSample = static_cast<std::uint16_t>(ReadLe(chunk + 14, 2));
    if (format.encoding == kFormatExtensible) {
        if (size < 26) return "fmt: an extensible chunk of " + std::to_string(size) + " bytes (expected at least 26)";
        // Replacing the marker with the real encoding lets FormatProblem judge extensible and
        // plain files by the same rules.
        format.encoding = static_cast<std::uint16_t>(ReadLe(chunk + 24, 2));
    }
    return FormatProblem(format);
}

// Expects a format that passed FormatProblem and at least `size` readable bytes at `data`. With
// 8-bit samples ruled out there, PCM is 2 bytes a sample and float is 4.
std::shared_ptr<AudioClip> MakeClip(const std::string& name, const WavFormat& format, const std::uint8_t* data,
                                    std::uint32_t size) {
    const std::size_t bytesPerSample = format.bitsPerSample / 8u;
    // The integer divisions drop a partial sample, then a partial frame: 11 bytes of 16-bit stereo
    // are 5 samples, 2 frames, so count is 4.
    const std::size_t count = size / bytesPerSample / format.channels * format.channels;  // whole frames only
    if (format.encoding == kWavPcm) {
        std::vector<std::int16_t> pcm(count);
        // The cast to a signed type restores negative samples: 0xFFFF becomes -1.
        for (std::size_t i = 0; i < count; ++i) pcm[i] = static_cast<std::int16_t>(ReadLe(data + 2 * i, 2));
        return AudioClip::FromPcm16(name, pcm.data(), count, format.channels, static_cast<int>(format.sampleRate));
    }
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t bits = ReadLe(data + 4 * i, 4);
        // Copies the bit pattern; a plain conversion would turn the integer's value into a float
        // instead.
        std::memcpy(&samples[i], &bits, sizeof(float));
    }
    return AudioClip::FromFloat(name, std::move(samples), format.channels, static_cast<int>(format.sampleRate));
}

// The clip of a whole file's bytes; `problem` says what is wrong when there is none.
std::shared_ptr<AudioClip> ParseWav(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                    std::string& problem) {
    // The size test comes first, so the comparisons cannot read past a short file. Bytes 4 to 7,
    // the RIFF size, are not checked against the file.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        problem = "header: not a RIFF WAVE file";
        return nullptr;
    }
    WavFormat format;
    bool haveFormat = false;
    // Each round needs the 8 bytes of a chunk's id and size. That condition also keeps the
    // subtraction for `available` from going below zero.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = ReadLe(chunk + 4, 4);
        const std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Leaves haveFormat false if no earlier fmt chunk was read, so the message after the
            // loop reports the chunk as cut short.
            if (size > available) break;
            problem = ReadFormat(chunk + 8, size, format);
            if (!problem.empty()) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The samples cannot be interpreted without the format, and the file is read in one
            // forward pass.
            if (!haveFormat) {
                problem = "data: comes before the fmt chunk";
                return nullptr;
            }
            // A truncated file keeps the samples that arrived.
            const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(size, available));
            // One frame of 16-bit stereo is 2 * 16 / 8 = 4 bytes, so 3 bytes are refused. This
            // also rejects an empty data chunk.
            if (length < format.channels * format.bitsPerSample / 8u) {
                problem = "data: holds no whole frame of samples";
                return nullptr;
            }
            return MakeClip(name, format, chunk + 8, length);
        }
        // Chunks of other kinds are stepped over the same way. A size of 5 advances by 8 + 5 + 1 =
        // 14 bytes; a size reaching past the end of the file ends the loop.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
    }
    problem = haveFormat ? "data: chunk missing" : "fmt: chunk missing or cut short";
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> LoadWav(const std::string& path) {
    std::error_code failure;
    // The overload with an error code reports a missing file through `failure` instead of
    // throwing. Knowing the size up front lets an oversized file be refused before it is read into
    // memory.
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    std::ifstream file(path, std::ios::binary);
    if (failure || !file) {
        Debug::LogError("WAV " + path + ": cannot be read");
        return nullptr;
    }
    if (size > kLargestFile) {
        Debug::LogError("WAV " + path + ": " + std::to_string(size) + " bytes is larger than the limit of " +
                        std::to_string(kLargestFile) + " bytes");
        return nullptr;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string problem;
    std::shared_ptr<AudioClip> clip = ParseWav(std::filesystem::path(path).stem().string(), bytes, problem);
    if (!clip) Debug::LogError("WAV " + path + ": " + problem);
    return clip;
}

std::vector<std::uint8_t> WavHeader(std::uint16_t encoding, int bitsPerSample, int channels, int sampleRate,
                                    std::uint32_t dataBytes) {
    // Bytes in one frame across all channels: 2 channels of 16 bits give 4.
    const auto frameBytes = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte id and size: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's id and size make 36. Callers must keep dataBytes small enough for this
    // sum to fit 32 bits.
    WriteLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Size of the fmt body: the six fields that follow take 2 + 2 + 4 + 4 + 2 + 2 bytes.
    WriteLe(out, 16, 4);
    WriteLe(out, encoding, 2);
    WriteLe(out, static_cast<std::uint32_t>(channels), 2);
    WriteLe(out, static_cast<std::uint32_t>(sampleRate), 4);
    WriteLe(out, static_cast<std::uint32_t>(sampleRate) * frameBytes, 4);  // bytes per second
    WriteLe(out, frameBytes, 2);
    WriteLe(out, static_cast<std::uint32_t>(bitsPerSample), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    WriteLe(out, dataBytes, 4);
    return out;
}

bool SaveWav(const AudioClip& clip, const std::string& path) {
    const std::size_t count = clip.data().size();
    // Each sample takes 2 bytes and the RIFF size adds 36, so this bound keeps both the doubled
    // count and the header's sum within 32 bits.
    if (count > (0xFFFFFFFFu - 36u) / 2u) {
        Debug::LogError("WAV " + path + ": clip '" + clip.name() + "' is too long for a WAVE file");
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(count * 2);
    std::vector<std::uint8_t> out = WavHeader(kWavPcm, 16, clip.channels(), clip.frequency(), dataBytes);
    out.reserve(out.size() + dataBytes);
    // Full scale is not symmetric in 16 bits: -1.0 maps to -32768, but 1.0 would map to 32768 and
    // is clamped to 32767.
    for (float sample : clip.data()) {
        // The inverse of loading (x / 32768), so a clip survives a round trip to within half a step.
        const auto pcm = static_cast<std::int16_t>(std::clamp(std::lround(sample * 32768.0f), -32768l, 32767l));
        WriteLe(out, static_cast<std::uint16_t>(pcm), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        Debug::LogError("WAV " + path + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace Engine
