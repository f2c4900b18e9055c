/*
 * Two running totals carry the shared state: Write advances one, Read the other, and a total
 * modulo the capacity gives its place in the sample array. Each side loads its own total relaxed,
 * since the other thread never stores it, and the other side's with acquire, pairing with the
 * release store that follows the copy.
 */
#include "engine/audio/AudioRingBuffer.h"

#include <algorithm>

namespace Engine {

AudioRingBuffer::AudioRingBuffer(std::size_t capacityFrames, int channels)
    : _capacityFrames(std::max<std::size_t>(capacityFrames, 1)),
      _channels(static_cast<std::size_t>(std::max(channels, 1))) {
    _samples.resize(_capacityFrames * _channels);
}

std::size_t AudioRingBuffer::Write(const float* interleaved, std::size_t frames) {
    const std::size_t written = _written.load(std::memory_order_relaxed);
    const std::size_t read = _read.load(std::memory_order_acquire);
    const std::size_t count = std::min(frames, _capacityFrames - (written - read));
    const std::size_t start = written % _capacityFrames;
    // A block running past the end of the array is split: with capacity 8, start 6 and count 5,
    // two frames go to the end and three to the front.
    const std::size_t first = std::min(count, _capacityFrames - start);
    std::copy_n(interleaved, first * _channels, _samples.data() + start * _channels);
    std::copy_n(interleaved + first * _channels, (count - first) * _channels, _samples.data());
    // Stored after the copy, so the reader cannot count frames whose samples are not yet in place.
    _written.store(written + count, std::memory_order_release);
    return count;
}

std::size_t AudioRingBuffer::Read(float* interleaved, std::size_t frames) {
    const std::size_t read = _read.load(std::memory_order_relaxed);
    const std::size_t written = _written.load(std::memory_order_acquire);
    const std::size_t count = std::min(frames, written - read);
    const std::size_t start = read % _capacityFrames;
    const std::size_t first = std::min(count, _capacityFrames - start);
    std::copy_n(_samples.data() + start * _channels, first * _channels, interleaved);
    std::copy_n(_samples.data(), (count - first) * _channels, interleaved + first * _channels);
    // Stored after the copy out; any earlier and the writer could overwrite frames still being
    // read.
    _read.store(read + count, std::memory_order_release);
    return count;
}

std::size_t AudioRingBuffer::availableFrames() const {
    return _written.load(std::memory_order_acquire) - _read.load(std::memory_order_acquire);
}

}  // namespace Engine
