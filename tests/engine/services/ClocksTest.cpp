/*
 * Checks the two clocks behind Clocks: the boot clock, which measures elapsed time, and the wall
 * clock, which is turned into UTC or local text. Readings that can't be known in advance are
 * bracketed by other readings, while the formatting is checked against fixed instants.
 * ScopedTimeZone sets the process-wide TZ variable so that local results don't depend on the
 * machine.
 */
#include "engine/services/Clocks.h"

#include <gtest/gtest.h>

#include <time.h>
#include <cstdlib>
#include <string>

using Engine::Clocks;

namespace {

// Sets TZ for one test and puts the previous value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            // Copied into a string because the setenv below may invalidate the pointer that getenv
            // returned.
            _previous = previous;
            _hadPrevious = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (_hadPrevious) {
            setenv("TZ", _previous.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string _previous;
    // Tells a TZ that was unset from one that was set, since the destructor has to restore them
    // differently.
    bool _hadPrevious = false;
};

}  // namespace

TEST(Clocks, TheBootClockNeverGoesBackwards) {
    double previousSeconds = Clocks::BootSeconds();
    std::int64_t previousMs = Clocks::BootMilliseconds();
    for (int i = 0; i < 10000; ++i) {
        const double seconds = Clocks::BootSeconds();
        const std::int64_t ms = Clocks::BootMilliseconds();
        // Equal readings are allowed, as two calls can fall within the same tick.
        EXPECT_GE(seconds, previousSeconds);
        EXPECT_GE(ms, previousMs);
        previousSeconds = seconds;
        previousMs = ms;
    }
}

TEST(Clocks, SecondsAndMillisecondsReadTheSameClock) {
    const double before = Clocks::BootSeconds();
    const std::int64_t ms = Clocks::BootMilliseconds();
    const double after = Clocks::BootSeconds();
    // The slack of 1 covers the fraction lost in whole milliseconds: 5.0009 s is 5000.9 ms but may
    // read as 5000.
    EXPECT_GE(static_cast<double>(ms), before * 1000.0 - 1.0);
    EXPECT_LE(static_cast<double>(ms), after * 1000.0);
}

#ifdef CLOCK_BOOTTIME
TEST(Clocks, TheBootClockCountsSleepAndIsNeverBehindTheMonotonicClock) {
    EXPECT_TRUE(Clocks::BootClockCountsSleep());
    timespec monotonic{};
    ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &monotonic), 0);
    const std::int64_t monotonicMs = static_cast<std::int64_t>(monotonic.tv_sec) * 1000 + monotonic.tv_nsec / 1000000;
    // Read after the monotonic clock, so the time between the two calls can only widen the margin.
    EXPECT_GE(Clocks::BootMilliseconds(), monotonicMs);
}
#endif

TEST(Clocks, UtcTextAndFieldsOfKnownInstants) {
    EXPECT_EQ(Clocks::UtcIso8601(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(Clocks::UtcIso8601(1700000000), "2023-11-14T22:13:20Z");
    const std::tm utc = Clocks::UtcTime(1700000000);
    // std::tm counts years from 1900 and months from 0, hence the additions.
    EXPECT_EQ(utc.tm_year + 1900, 2023);
    EXPECT_EQ(utc.tm_mon + 1, 11);
    EXPECT_EQ(utc.tm_mday, 14);
    EXPECT_EQ(utc.tm_hour, 22);
}

TEST(Clocks, UtcTextWithMilliseconds) {
    using std::chrono::milliseconds;
    using std::chrono::system_clock;
    EXPECT_EQ(Clocks::UtcIso8601Milliseconds(system_clock::time_point(milliseconds(1700000000123))),
              "2023-11-14T22:13:20.123Z");
    // An instant before 1970 has to round down, to second -1 plus 999 ms; rounding towards zero
    // would leave a negative fraction.
    EXPECT_EQ(Clocks::UtcIso8601Milliseconds(system_clock::time_point(milliseconds(-1))), "1969-12-31T23:59:59.999Z");
}

TEST(Clocks, LocalTextCarriesTheOffsetFromUtc) {
    ScopedTimeZone zone("XYZ-2");  // POSIX form: two hours east of UTC
    EXPECT_EQ(Clocks::LocalIso8601(0), "1970-01-01T02:00:00+02:00");
    EXPECT_EQ(Clocks::LocalTime(0).tm_hour, 2);
}

TEST(Clocks, NowIsTheWallClock) {
    const std::time_t before = std::time(nullptr);
    const std::time_t now = Clocks::Now();
    EXPECT_GE(now, before);
    EXPECT_EQ(Clocks::UtcIso8601(now).size(), std::string("2023-11-14T22:13:20Z").size());
}
