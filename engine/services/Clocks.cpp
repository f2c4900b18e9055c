/*
 * Reads the system clocks and turns wall-clock values into broken-down time or ISO-8601 text. The
 * boot readings share `ReadBootClock`, which picks the clock and reports whether it counts sleep.
 * The calendar functions go through `Convert` and, for text, `Format`; a value that cannot be
 * converted ends as an all-zero `tm` or an empty string, not as an exception.
 */
#include "engine/services/Clocks.h"

#include "engine/core/Debug.h"

#include <time.h>
#include <cstdio>
#include <optional>

namespace Engine {

namespace {

// Reads the boot clock, falling back to the monotonic one where the kernel refuses it.
bool ReadBootClock(timespec& now, bool& countsSleep) {
#ifdef CLOCK_BOOTTIME
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        countsSleep = true;
        return true;
    }
#endif
    // Reached when the boot clock is not defined at compile time and also when the call fails at
    // run time.
    countsSleep = false;
    return clock_gettime(CLOCK_MONOTONIC, &now) == 0;
}

bool ReadBootClockOrLog(timespec& now) {
    // Shared by both boot readings, so a clock that fails on every frame logs one line in all.
    static bool s_failureLogged = false;
    bool countsSleep = false;
    if (ReadBootClock(now, countsSleep)) {
        return true;
    }
    if (!s_failureLogged) {
        s_failureLogged = true;
        Debug::LogError("Clocks: neither CLOCK_BOOTTIME nor CLOCK_MONOTONIC can be read; the boot clock reads 0");
    }
    return false;
}

// Broken-down time, or nothing (logged) where the platform cannot convert the value.
std::optional<std::tm> Convert(std::time_t time, bool local) {
    std::tm out{};
    // The `_r` variants fill the caller's `out`; the plain ones return a shared static buffer that
    // another call could overwrite.
    if ((local ? localtime_r(&time, &out) : gmtime_r(&time, &out)) == nullptr) {
        Debug::LogError("Clocks: time value " + std::to_string(static_cast<long long>(time)) +
                        " cannot be converted to a calendar date");
        return std::nullopt;
    }
    return out;
}

std::string Format(const std::tm& time, const char* pattern) {
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, pattern, &time);
    // `strftime` returns 0 when the text does not fit, which gives an empty string here. The
    // patterns in use need about 20 of the 64 bytes.
    return std::string(text, length);
}

}  // namespace

double Clocks::BootSeconds() {
    timespec now{};
    if (!ReadBootClockOrLog(now)) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::int64_t Clocks::BootMilliseconds() {
    timespec now{};
    if (!ReadBootClockOrLog(now)) {
        return 0;
    }
    // Widened before multiplying, so a 32-bit `tv_sec` cannot overflow. The rest is cut, not
    // rounded: 12 s and 345678901 ns give 12345.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + static_cast<std::int64_t>(now.tv_nsec) / 1000000;
}

bool Clocks::BootClockCountsSleep() {
    timespec now{};
    bool countsSleep = false;
    // Asks the clock directly, without the logging wrapper; a failed read counts as false.
    return ReadBootClock(now, countsSleep) && countsSleep;
}

std::time_t Clocks::Now() {
    return std::time(nullptr);
}

std::tm Clocks::UtcTime(std::time_t time) {
    return Convert(time, false).value_or(std::tm{});
}

std::tm Clocks::LocalTime(std::time_t time) {
    return Convert(time, true).value_or(std::tm{});
}

std::string Clocks::UtcIso8601(std::time_t time) {
    const auto utc = Convert(time, false);
    return utc ? Format(*utc, "%Y-%m-%dT%H:%M:%SZ") : std::string();
}

std::string Clocks::LocalIso8601(std::time_t time) {
    const auto local = Convert(time, true);
    if (!local) {
        return {};
    }
    // strftime's %z gives "+0200"; ISO-8601 extended form wants "+02:00".
    std::string offset = Format(*local, "%z");
    // Only a sign with four digits is split, as "-0330" into "-03:30"; an empty offset is appended
    // as it is.
    if (offset.size() == 5) {
        offset.insert(3, ":");
    }
    return Format(*local, "%Y-%m-%dT%H:%M:%S") + offset;
}

std::string Clocks::UtcIso8601Milliseconds(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
    // The cast truncates toward zero, so times before 1970 leave a negative remainder. At -1500 ms
    // it gives -1 s and -500 ms, which the borrow below turns into -2 s and 500 ms.
    auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
    auto millis = (sinceEpoch - wholeSeconds).count();
    if (millis < 0) {  // before 1970: borrow a second so the fraction stays positive
        wholeSeconds -= seconds(1);
        millis += 1000;
    }
    const auto utc = Convert(static_cast<std::time_t>(wholeSeconds.count()), false);
    if (!utc) {
        return {};
    }
    char fraction[8];
    // Zero padding keeps the place value: 7 ms must read ".007", not ".7".
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis));
    return Format(*utc, "%Y-%m-%dT%H:%M:%S") + fraction + "Z";
}

}  // namespace Engine
