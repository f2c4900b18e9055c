/*
 * Streams float samples to disk under a header that is written twice: first with a data size of
 * zero to hold its place, then with the real size on closing. Append counts the frames that were
 * written, and Close derives the size from that count. The failed flag, once set, stays set and
 * decides what Close returns.
 */
#include "engine/audio/WavCapture.h"

#include <limits>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

// The RIFF size field counts 36 header bytes besides the data, so the data must leave room for
// them.
constexpr std::uint64_t kMostDataBytes = std::numeric_limits<std::uint32_t>::max() - 36u;  // RIFF's 32-bit sizes

}  // namespace

WavCapture::WavCapture(std::string path, int sampleRate, int channels)
    : _path(std::move(path)), _sampleRate(sampleRate), _channels(channels) {}

WavCapture::~WavCapture() {
    Close();
}

std::unique_ptr<WavCapture> WavCapture::Open(const std::string& path, int sampleRate, int channels) {
    std::unique_ptr<WavCapture> capture(new WavCapture(path, sampleRate, channels));
    capture->_file.open(path, std::ios::binary | std::ios::trunc);
    const std::vector<std::uint8_t> header = WavHeader(kWavFloat, 32, channels, sampleRate, 0);
    capture->_file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    if (!capture->_file) {
        Debug::LogError("Sound capture " + path + ": cannot be written");
        return nullptr;
    }
    return capture;
}

void WavCapture::Append(const float* interleaved, int frames) {
    if (_failed || _closed || frames <= 0) return;
    // Computed in 64 bits so the total cannot wrap before the check. A block that would cross the
    // limit is refused whole.
    const std::uint64_t bytes = (_frames + static_cast<std::uint64_t>(frames)) * _channels * sizeof(float);
    if (bytes > kMostDataBytes) {
        Debug::LogError("Sound capture " + _path + ": longer than a WAVE file holds; the rest is not recorded");
        _failed = true;
        return;
    }
    // Samples are written as the machine holds them: WAVE is little-endian, as every target is.
    _file.write(reinterpret_cast<const char*>(interleaved),
                static_cast<std::streamsize>(static_cast<std::size_t>(frames) * _channels * sizeof(float)));
    if (!_file) {
        Debug::LogError("Sound capture " + _path + ": a write failed; the file is incomplete");
        _failed = true;
        return;
    }
    // Advanced only after a good write, so the final header does not count a block that failed.
    _frames += static_cast<std::uint64_t>(frames);
}

bool WavCapture::Close() {
    if (_closed) return !_failed;
    _closed = true;
    // The cast loses nothing, because Append keeps the total within kMostDataBytes.
    const auto dataBytes = static_cast<std::uint32_t>(_frames * _channels * sizeof(float));
    const std::vector<std::uint8_t> header = WavHeader(kWavFloat, 32, _channels, _sampleRate, dataBytes);
    _file.seekp(0);
    _file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    _file.close();
    if (!_file) {
        // A failure in Append has already been logged, so only a new one is reported here.
        if (!_failed) Debug::LogError("Sound capture " + _path + ": could not be finished; the file is incomplete");
        _failed = true;
    }
    return !_failed;
}

}  // namespace Engine
