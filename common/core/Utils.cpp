/*
 * Formats and parses numbers, reads versions and timestamps, and answers small questions about
 * distances, stored consent and letters. Number parsing runs through ParseNumber, which fails
 * silently; StringToFloat and UnixTimestampToDateTime log the warning themselves, quoting the text
 * as the caller gave it. FormatFloat only picks the scale and leaves the rounding to Whole and
 * OneDecimal. Nothing is kept here between calls: consent lives in PlayerPrefs, while time and
 * randomness come from the engine.
 */
#include "common/core/Utils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/services/Clocks.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/text/Utf8.h"

namespace Quillon::Common::Misc {

namespace {

// Rounds half away from zero, like the custom numeric formats the texts were written for.
std::string Whole(double value) {
    char buffer[64];
    // std::round comes first because "%.0f" alone would normally round a tie to the even
    // neighbour: 2.5 has to give "3", not "2".
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
    return buffer;
}

std::string OneDecimal(double value) {
    // Rounding to tenths before choosing the form drops a decimal of zero: 12.34 becomes 123
    // tenths and "12.3", while 99.96 becomes 1000 tenths and "100".
    double tenths = std::round(value * 10.0);
    if (std::fmod(tenths, 10.0) == 0.0) return Whole(tenths / 10.0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10.0);
    return buffer;
}

// The whole text as a number; strtod stops at anything it cannot read.
std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // strtod leaves end at begin when it reads nothing. Only blanks may follow the number, so "12
    // " passes and "12px" fails. "inf" and "nan" do parse, so a caller that needs a finite value
    // has to check for it.
    if (end == begin || *end != '\0' || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace

std::string Utils::FormatFloat(float value) {
    if (!std::isfinite(value)) return "";
    double v = value;
    // The scale is chosen from the unrounded value, so 999.6 prints as "1000" and not as "1k".
    if (v < 100.0) return OneDecimal(v);
    if (v < 1000.0) return Whole(v);
    if (v < 1000000.0) return Whole(v / 1000.0) + "k";
    return Whole(v / 1000000.0) + "m";
}

std::optional<float> Utils::StringToFloat(const std::string& text) {
    std::string normalised = text;
    // Every comma is replaced, so "1,5" reads as 1.5, but "1,234.5" turns into "1.234.5" and is
    // rejected.
    for (char& c : normalised) {
        if (c == ',') c = '.';
    }
    std::optional<double> value = ParseNumber(normalised);
    if (!value) {
        Engine::Debug::LogWarning("StringToFloat: \"" + text + "\" is not a number");
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::optional<Utils::Version> Utils::App::ParseVersion(const std::string& version) {
    std::string kept;
    for (char c : version) {
        bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!latin && c != ' ') kept += c;
    }
    std::size_t point = kept.find('.');
    std::string first = kept.substr(0, point);
    std::string second;
    // For "v1.2.3" kept is "1.2.3" and this takes "2"; the third part is ignored. Without a second
    // point the count wraps to a huge value, which substr cuts at the end of the text.
    if (point != std::string::npos) second = kept.substr(point + 1, kept.find('.', point + 1) - point - 1);
    auto whole = [](const std::string& part) -> std::optional<int> {
        // Nine digits at most keep the value within a 32-bit int, since atoi does not report
        // overflow.
        if (part.empty() || part.size() > 9) return std::nullopt;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
        }
        return std::atoi(part.c_str());
    };
    std::optional<int> major = whole(first), minor = whole(second);
    if (!major || !minor) {
        Engine::Debug::LogWarning("ParseVersion: \"" + version + "\" is not a version of the form major.minor");
        return std::nullopt;
    }
    return Version{*major, *minor, 0};
}

bool Utils::App::IsVersionPlayable(const Version& needed, const Version& app) {
    return app.Major >= needed.Major && app.Minor >= needed.Minor && app.Patch >= needed.Patch;
}

bool Utils::App::GdprConsent() {
    return Engine::PlayerPrefs::HasKey(GdprConsentSave) && Engine::PlayerPrefs::GetInt(GdprConsentSave) == 1;
}

void Utils::App::SetGdprConsent(bool consent) {
    Engine::PlayerPrefs::SetInt(GdprConsentSave, consent ? 1 : 0);
}

float Utils::Math::PlaneDistSquared(Engine::Vector3 a, Engine::Vector3 b) {
    float dx = b.x - a.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float Utils::Math::PlaneDistSquared2D(Engine::Vector2 a, Engine::Vector2 b) {
    float dx = b.x - a.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool Utils::Math::IsPlaneDistCloser(Engine::Vector3 a, Engine::Vector3 b, float dist) {
    // Comparing squares avoids a square root. The test is strict: for (0,0,0) and (3,9,4) the
    // squared distance is 25, so with dist 5 the points count as farther, not closer.
    return PlaneDistSquared(a, b) < dist * dist;
}

bool Utils::Math::IsPlaneDistFarther(Engine::Vector3 a, Engine::Vector3 b, float dist) {
    return !IsPlaneDistCloser(a, b, dist);
}

Engine::Vector2 Utils::Math::GetProjection(Engine::Vector2 point, Engine::Vector2 a, Engine::Vector2 b) {
    Engine::Vector2 line = b - a;
    float lengthSquared = line.x * line.x + line.y * line.y;
    // Coinciding points give no direction, and the division below would be by zero.
    if (lengthSquared == 0.0f) return a;
    Engine::Vector2 offset = point - a;
    // t is not clamped to the segment: with a (0,0), b (10,0) and point (15,3) it is 150 / 100 =
    // 1.5, giving (15,0).
    float t = (offset.x * line.x + offset.y * line.y) / lengthSquared;
    return a + line * t;
}

bool Utils::String::DoesContainCyrillicSymbols(const std::string& text) {
    for (char32_t c : Engine::Utf8::Decode(text)) {
        if ((c >= U'\u0410' && c <= U'\u044F') || c == U'\u0401') return true;
    }
    return false;
}

std::string Utils::String::RandomString(int length) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    // sizeof counts the terminating null, so one is subtracted to get the 36 usable characters.
    for (int i = 0; i < length; ++i) out += alphabet[Engine::Random::Range(0, static_cast<int>(sizeof alphabet) - 1)];
    return out;
}

double Utils::Time::SecondsNow() {
    constexpr double secondsFromYearOneToUnixEpoch = 62135596800.0;  // 719162 days
    std::time_t now = Engine::Clocks::Now();
    std::tm local = Engine::Clocks::LocalTime(now);
    // tm_gmtoff is the local offset in seconds east of UTC, so a zone at UTC+2 adds 7200.
    return secondsFromYearOneToUnixEpoch + static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
}

std::optional<Utils::Time::TimePoint> Utils::Time::UnixTimestampToDateTime(const std::string& milliseconds) {
    std::optional<double> ms = ParseNumber(milliseconds);
    // Beyond about 292 years either way the clock's 64-bit count would overflow.
    constexpr double limit = 9.0e15;
    // The finite check is needed for "nan", which compares false with any limit and would
    // otherwise get through.
    if (!ms || !std::isfinite(*ms) || std::abs(*ms) > limit) {
        Engine::Debug::LogWarning("UnixTimestampToDateTime: \"" + milliseconds + "\" is not a time in milliseconds");
        return std::nullopt;
    }
    auto since = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double, std::milli>(*ms));
    return TimePoint(since);
}

double Utils::Time::ConvertDateTimeToUnixTimestamp(TimePoint time) {
    // floor keeps the rounding downwards before 1970 too: half a millisecond before the epoch
    // gives -1, where duration_cast would give 0.
    auto ms = std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch());
    return static_cast<double>(ms.count());
}

}  // namespace Quillon::Common::Misc
