#pragma once
// Records what the mix sends out into a WAVE file of 32-bit float stereo, frame block by frame
// block, so a run's sound track can be measured or listened to afterwards (peaks, loudness). The
// header's sizes are written when the capture closes; a capture that could not be written whole
// says so with its path.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace Engine {

class WavCapture {
public:
    // A capture writing to `path`; null, with an error naming the path, when it cannot be created.
    static std::unique_ptr<WavCapture> Open(const std::string& path, int sampleRate, int channels);
    ~WavCapture();
    WavCapture(const WavCapture&) = delete;
    WavCapture& operator=(const WavCapture&) = delete;

    // Appends `frames` interleaved frames. Once a write fails the capture stops taking frames.
    void Append(const float* interleaved, int frames);
    // Writes the header's sizes and closes the file; false, with an error naming the path, when
    // any part of the file could not be written. Safe to call more than once.
    bool Close();

    const std::string& path() const { return _path; }
    std::uint64_t frames() const { return _frames; }

private:
    WavCapture(std::string path, int sampleRate, int channels);

    std::string _path;
    int _sampleRate;
    int _channels;
    std::ofstream _file;
    std::uint64_t _frames = 0;
    bool _failed = false;
    bool _closed = false;
};

}  // namespace Engine
