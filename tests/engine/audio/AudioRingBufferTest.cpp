/*
 * Checks the ring through frame counts and recognisable sample values, first on one thread with a
 * ring of four stereo frames, then with a producer and a consumer thread running at once. Write
 * and Read return how many frames they really moved, and the tests rely on those counts to
 * advance.
 */
#include "engine/audio/AudioRingBuffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Engine {
namespace {

// The right channel is the negated left one, so swapped channels or a slip by one sample shows up
// as a wrong value.
std::vector<float> Frames(float first, std::size_t frames) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        samples.push_back(first + static_cast<float>(i));
        samples.push_back(-(first + static_cast<float>(i)));
    }
    return samples;
}

TEST(AudioRingBufferTest, FramesComeOutInOrderAcrossTheWrap) {
    AudioRingBuffer ring(4, 2);
    std::vector<float> out(8);
    EXPECT_EQ(ring.Write(Frames(1, 3).data(), 3), 3u);
    EXPECT_EQ(ring.Read(out.data(), 2), 2u);
    EXPECT_EQ(ring.Write(Frames(4, 3).data(), 3), 3u);  // wraps past the end
    EXPECT_EQ(ring.availableFrames(), 4u);
    EXPECT_EQ(ring.Read(out.data(), 4), 4u);
    // Frames 1 and 2 were read earlier, so 3 is the oldest left, followed by 4, 5 and 6.
    EXPECT_EQ(out, Frames(3, 4));
}

TEST(AudioRingBufferTest, AFullRingTakesOnlyWhatFitsAndAnEmptyOneGivesNothing) {
    AudioRingBuffer ring(4, 2);
    std::vector<float> out(8, 7.0f);
    EXPECT_EQ(ring.Read(out.data(), 4), 0u);
    EXPECT_EQ(out, std::vector<float>(8, 7.0f));
    EXPECT_EQ(ring.Write(Frames(1, 6).data(), 6), 4u);
    EXPECT_EQ(ring.Write(Frames(1, 1).data(), 1), 0u);
    EXPECT_EQ(ring.Read(out.data(), 8), 4u);
    EXPECT_EQ(out, Frames(1, 4));
}

TEST(AudioRingBufferTest, AProducerAndAConsumerThreadPassEveryFrameInOrder) {
    constexpr std::size_t kTotal = 200000;
    AudioRingBuffer ring(256, 2);
    std::thread producer([&] {
        std::size_t sent = 0;
        while (sent < kTotal) {
            const std::size_t chunk = std::min<std::size_t>(97, kTotal - sent);
            // Write may take fewer frames than offered, so the next chunk is generated again from
            // the updated count. Values stay below 2^24, where a float holds each integer exactly.
            sent += ring.Write(Frames(static_cast<float>(sent), chunk).data(), chunk);
        }
    });
    std::size_t received = 0;
    std::size_t mismatches = 0;
    std::vector<float> out(2 * 61);
    while (received < kTotal) {
        const std::size_t got = ring.Read(out.data(), 61);
        for (std::size_t i = 0; i < got; ++i) {
            const auto expected = static_cast<float>(received + i);
            // Mismatches are counted, not asserted here, because leaving the test before join
            // would destroy a joinable thread and terminate the process.
            mismatches += out[2 * i] != expected || out[2 * i + 1] != -expected;
        }
        received += got;
    }
    producer.join();
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(ring.availableFrames(), 0u);
}

}  // namespace
}  // namespace Engine
