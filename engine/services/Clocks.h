#pragma once
// Wall and boot clocks for the game: the boot clock counts time asleep (it only restarts at a
// reboot), local and UTC time come as time_t, broken-down time or ISO-8601 text.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

namespace Engine {

class Clocks {
public:
    // Seconds (and milliseconds) since the machine booted, counting suspend, from CLOCK_BOOTTIME;
    // CLOCK_MONOTONIC (which stops while asleep) where the platform has no boot clock.
    // Never decreases while the machine runs; 0 (logged once) if no clock can be read.
    static double BootSeconds();
    static std::int64_t BootMilliseconds();
    // True when the boot clock above really counts time asleep.
    static bool BootClockCountsSleep();

    // Wall-clock seconds since 1970-01-01 UTC.
    static std::time_t Now();
    // Broken-down time; all fields zero if the platform cannot convert the value.
    static std::tm UtcTime(std::time_t time);
    static std::tm LocalTime(std::time_t time);
    // "2024-05-01T12:34:56Z".
    static std::string UtcIso8601(std::time_t time);
    // "2024-05-01T14:34:56+02:00": local time with its offset from UTC.
    static std::string LocalIso8601(std::time_t time);
    // "2024-05-01T12:34:56.789Z": UTC with milliseconds, for event stamps.
    static std::string UtcIso8601Milliseconds(std::chrono::system_clock::time_point time);
};

}  // namespace Engine
