/*
 * Checks that Haptics turns each request into a recorded pulse with a time, duration, amplitude
 * and a flag telling whether a device played it. Two parts are swapped in to make results exact: a
 * counting clock that stamps pulses 1, 2, 3 and so on, and a RecordingRumble that notes what it
 * was asked to play and answers yes or no. Passing a null output stands for a machine without
 * rumble, where pulses are still recorded. The remaining tests cover the clamping of settings, the
 * bounded record and the default setup that goes through SDL.
 */
#include "engine/services/Haptics.h"

#include "engine/core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using Engine::HapticImpact;
using Engine::HapticPulse;
using Engine::HapticPulseKind;
using Engine::Haptics;

namespace {

struct PlayedRumble {
    int amplitude;
    int durationMs;
};

// A device that records what it was asked to play, and may refuse.
class RecordingRumble : public Engine::RumbleOutput {
public:
    // The list is held by reference because Haptics takes ownership of the device. Tests declare
    // the list before the Haptics object so that it outlives the device writing to it.
    RecordingRumble(std::vector<PlayedRumble>& played, bool accepts) : _played(played), _accepts(accepts) {}
    bool Rumble(int amplitude, int durationMs) override {
        // Noted before the answer is given, so a refused request can still be seen by the test.
        _played.push_back({amplitude, durationMs});
        return _accepts;
    }
    std::string Name() const override { return "recording rumble"; }

private:
    std::vector<PlayedRumble>& _played;
    bool _accepts;
};

// Pulse times from a counter: 1, 2, 3, ... seconds.
Haptics::ClockSeconds CountingClock() {
    // The count lives inside the lambda, which is why it must be mutable. The first call returns
    // 1.0, and a new clock starts over.
    return [count = 0.0]() mutable { return count += 1.0; };
}

// The game's settings: light 10 ms/20, medium 20 ms/60, heavy 40 ms/120.
void ApplyGameSettings(Haptics& haptics) {
    haptics.SetDurationMs(HapticImpact::Light, 10);
    haptics.SetAmplitude(HapticImpact::Light, 20);
    haptics.SetDurationMs(HapticImpact::Medium, 20);
    haptics.SetAmplitude(HapticImpact::Medium, 60);
    haptics.SetDurationMs(HapticImpact::Heavy, 40);
    haptics.SetAmplitude(HapticImpact::Heavy, 120);
}

void ExpectPulse(const HapticPulse& pulse, HapticPulseKind kind, double time, int durationMs, int amplitude,
                 bool played) {
    EXPECT_EQ(pulse.Kind, kind);
    // Exact comparison works here because the counting clock gives whole numbers, which a double
    // holds exactly.
    EXPECT_EQ(pulse.TimeSeconds, time);
    EXPECT_EQ(pulse.DurationMs, durationMs);
    EXPECT_EQ(pulse.Amplitude, amplitude);
    EXPECT_EQ(pulse.Played, played);
}

}  // namespace

TEST(Haptics, WithoutADevicePulsesAreRecordedWithTheirSettings) {
    Haptics haptics(CountingClock());
    // Setting no output explicitly keeps the result from depending on a rumble device attached to
    // the machine.
    haptics.SetRumbleOutput(nullptr);
    ApplyGameSettings(haptics);
    haptics.Light();
    haptics.Medium();
    haptics.Heavy();
    haptics.Success();
    haptics.Vibrate(10, 10);

    EXPECT_FALSE(haptics.SupportsHaptics());
    ASSERT_EQ(haptics.Pulses().size(), 5u);
    ExpectPulse(haptics.Pulses()[0], HapticPulseKind::Light, 1.0, 10, 20, false);
    ExpectPulse(haptics.Pulses()[1], HapticPulseKind::Medium, 2.0, 20, 60, false);
    ExpectPulse(haptics.Pulses()[2], HapticPulseKind::Heavy, 3.0, 40, 120, false);
    // Success has no setting of its own in this test: its 40 ms equals the heavy duration and its
    // 60 the medium amplitude.
    ExpectPulse(haptics.Pulses()[3], HapticPulseKind::Success, 4.0, 40, 60, false);
    ExpectPulse(haptics.Pulses()[4], HapticPulseKind::Vibrate, 5.0, 10, 10, false);
}

TEST(Haptics, PulsesPlayOnTheRumbleDevice) {
    std::vector<PlayedRumble> played;
    Haptics haptics(CountingClock());
    haptics.SetRumbleOutput(std::make_unique<RecordingRumble>(played, true));
    ApplyGameSettings(haptics);
    haptics.Light();
    haptics.Heavy();

    EXPECT_TRUE(haptics.SupportsHaptics());
    ASSERT_EQ(played.size(), 2u);
    // Rumble takes the amplitude first and the duration second, the reverse of Vibrate, so both
    // fields are checked to catch a swap.
    EXPECT_EQ(played[0].amplitude, 20);
    EXPECT_EQ(played[0].durationMs, 10);
    EXPECT_EQ(played[1].amplitude, 120);
    EXPECT_EQ(played[1].durationMs, 40);
    EXPECT_TRUE(haptics.Pulses()[1].Played);
}

TEST(Haptics, APulseTheDeviceRefusesIsRecordedAsNotPlayed) {
    std::vector<PlayedRumble> played;
    Haptics haptics(CountingClock());
    haptics.SetRumbleOutput(std::make_unique<RecordingRumble>(played, false));
    haptics.Medium();
    // The device was asked once, so the false below comes from its refusal and not from a pulse
    // that was never sent.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FALSE(haptics.Pulses()[0].Played);
}

TEST(Haptics, SettingsOutOfRangeAreClamped) {
    struct Case {
        int durationMs, amplitude, expectedDurationMs, expectedAmplitude;
    };
    // Columns are the duration and amplitude set, then the two expected back. Both have a floor of
    // 1, so 0 and -5 become 1; at the top, 300 becomes 255 and 99999 becomes MaxDurationMs.
    const Case cases[] = {
        {0, 0, 1, 1}, {-5, -5, 1, 1}, {99999, 300, Haptics::MaxDurationMs, 255}, {25, 255, 25, 255}, {1, 1, 1, 1},
    };
    Haptics haptics(CountingClock());
    for (const Case& c : cases) {
        haptics.SetDurationMs(HapticImpact::Medium, c.durationMs);
        haptics.SetAmplitude(HapticImpact::Medium, c.amplitude);
        EXPECT_EQ(haptics.DurationMs(HapticImpact::Medium), c.expectedDurationMs) << c.durationMs;
        EXPECT_EQ(haptics.Amplitude(HapticImpact::Medium), c.expectedAmplitude) << c.amplitude;
    }
}

TEST(Haptics, VibrateClampsTheAmplitudeAndIgnoresDurationsBelowOneMillisecond) {
    Haptics haptics(CountingClock());
    haptics.SetRumbleOutput(nullptr);
    // A duration below 1 drops the request without a record, unlike SetDurationMs, which raises it
    // to 1. The amplitude is clamped instead: 1000 becomes 255 and 0 becomes 1, so two of the four
    // calls are recorded.
    haptics.Vibrate(0, 100);
    haptics.Vibrate(-3, 100);
    haptics.Vibrate(15, 1000);
    haptics.Vibrate(15, 0);
    ASSERT_EQ(haptics.Pulses().size(), 2u);
    EXPECT_EQ(haptics.Pulses()[0].Amplitude, 255);
    EXPECT_EQ(haptics.Pulses()[1].Amplitude, 1);
}

TEST(Haptics, TheRecordKeepsTheMostRecentPulses) {
    Haptics haptics(CountingClock());
    haptics.SetRumbleOutput(nullptr);
    const std::size_t extra = 10;
    for (std::size_t i = 0; i < Haptics::MaxRecordedPulses + extra; ++i) {
        haptics.Light();
    }
    EXPECT_EQ(haptics.Pulses().size(), Haptics::MaxRecordedPulses);
    EXPECT_EQ(haptics.TotalPulses(), Haptics::MaxRecordedPulses + extra);
    // Pulses are stamped from 1, so once the 10 oldest have been pushed out the front one carries
    // 11. TotalPulses goes on counting those that were dropped.
    EXPECT_EQ(haptics.Pulses().front().TimeSeconds, static_cast<double>(extra + 1));
    EXPECT_EQ(haptics.Pulses().back().TimeSeconds, static_cast<double>(Haptics::MaxRecordedPulses + extra));
    // A full record takes no memory for the pulses of a long session (a shot pulses in play).
    const std::uint64_t before = Engine::AllocationCounter::Count();
    for (int i = 0; i < 100; ++i) haptics.Heavy();
    EXPECT_EQ(Engine::AllocationCounter::Count() - before, 0u);
    EXPECT_EQ(haptics.Pulses().back().Kind, HapticPulseKind::Heavy);
    // The 100 heavy pulses fill the last 100 places, so the index just before them holds the
    // newest light pulse left.
    EXPECT_EQ(haptics.Pulses()[Haptics::MaxRecordedPulses - 101].Kind, HapticPulseKind::Light);
}

TEST(Haptics, TheSdlLookupToleratesAMachineWithoutRumble) {
    // Whatever SDL finds here, a pulse is recorded, and played exactly when a device exists.
    Haptics haptics;
    haptics.Light();
    ASSERT_EQ(haptics.Pulses().size(), 1u);
    EXPECT_EQ(haptics.Pulses()[0].Played, haptics.SupportsHaptics());
    // The default clock is a real one, so the time can't be known beyond being positive.
    EXPECT_GT(haptics.Pulses()[0].TimeSeconds, 0.0);
}
