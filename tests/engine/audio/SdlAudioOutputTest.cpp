#include "engine/audio/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::LogCapture;

// Sets an environment variable for the life of the object, then puts back the old value.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Opens at 48 kHz stereo with SDL_AUDIODRIVER naming `driver` (SDL reads it when the subsystem starts).
std::unique_ptr<SdlAudioOutput> OpenWith(const char* driver) {
    ScopedEnvironment environment("SDL_AUDIODRIVER", driver);
    return SdlAudioOutput::Open(48000, 2);
}

// Waits (without a deadline in the assertion) until SDL's audio thread has pulled `frames` frames.
bool WaitForPulls(const SdlAudioOutput& output, std::uint64_t frames) {
    for (int i = 0; i < 500 && output.framesPulled() < frames; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return output.framesPulled() >= frames;
}

TEST(SdlAudioOutputTest, TheDummyDriverOpensWithoutASoundCardAndPullsFrames) {
    LogCapture log;
    auto output = OpenWith("dummy");
    ASSERT_TRUE(output);
    EXPECT_EQ(output->driver(), "dummy");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_GT(output->bufferFrames(), 0);
    const std::vector<float> tone(2 * 4800, 0.25f);
    EXPECT_EQ(output->Submit(tone.data(), 4800), 4800);
    EXPECT_TRUE(WaitForPulls(*output, 2 * static_cast<std::uint64_t>(output->bufferFrames())));
}

TEST(SdlAudioOutputTest, AMissingDriverFallsBackToTheDummyDriverWithAWarning) {
    LogCapture log;
    auto output = OpenWith("no-such-driver");
    ASSERT_TRUE(output);
    EXPECT_EQ(output->driver(), "dummy");
    EXPECT_TRUE(log.Contains("using SDL's dummy driver"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(SdlAudioOutputTest, TheRingIsKeptOneDeviceBufferAndTwoFramesAhead) {
    auto output = OpenWith("dummy");
    ASSERT_TRUE(output);
    // Nothing is queued yet, so the whole target is wanted (the device may only have taken silence).
    const int wanted = output->FramesWanted(1.0 / 64.0);
    EXPECT_EQ(wanted, output->bufferFrames() + 1500);
    EXPECT_EQ(output->FramesWanted(10.0), 48000 / 5);  // never more than the ring holds: 200 ms
    EXPECT_EQ(output->FramesWanted(-1.0), output->bufferFrames());
}

TEST(SdlAudioOutputTest, AnEmptyRingPlaysSilenceCountedAsUnderrun) {
    auto output = OpenWith("dummy");
    ASSERT_TRUE(output);
    ASSERT_TRUE(WaitForPulls(*output, static_cast<std::uint64_t>(output->bufferFrames())));
    EXPECT_GE(output->underrunFrames(), static_cast<std::uint64_t>(output->bufferFrames()));
}

}  // namespace
}  // namespace Engine
