#pragma once
// Grouped utilities: number formatting and parsing, app versions and the stored consent flag,
// plane geometry, text, wall-clock time and user-interface coordinates.
// Parsers take untrusted text: what they cannot read is logged and answered with an empty result.

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Quillon::Common::Misc {

class Utils {
public:
    // v < 100: at most one decimal ("12.3"); below 1000: whole ("512"); below a million:
    // thousands and "k" ("12k"); from a million up: millions and "m" ("2000m"). "" for NaN or infinity.
    static std::string FormatFloat(float value);
    // Commas read as decimal points; empty (logged) when the text is not a number.
    static std::optional<float> StringToFloat(const std::string& text);

    struct Version {
        int Major = 0;
        int Minor = 0;
        int Patch = 0;
        friend bool operator==(const Version&, const Version&) = default;
    };

    class App {
    public:
        // Stored key of the consent flag.
        static constexpr const char* GdprConsentSave = "GDPRConsent";

        // Drops Latin letters and blanks, splits at points: (first, second, 0). Empty (logged)
        // when the first two parts are not whole numbers.
        static std::optional<Version> ParseVersion(const std::string& version);
        // Every component of app at least the needed one, component by component.
        static bool IsVersionPlayable(const Version& needed, const Version& app);
        // True only when the stored key holds 1.
        static bool GdprConsent();
        static void SetGdprConsent(bool consent);
    };

    class Math {
    public:
        // Squared distance in the horizontal (x, z) plane.
        static float PlaneDistSquared(Engine::Vector3 a, Engine::Vector3 b);
        // Squared distance of 2D points.
        static float PlaneDistSquared2D(Engine::Vector2 a, Engine::Vector2 b);
        static bool IsPlaneDistCloser(Engine::Vector3 a, Engine::Vector3 b, float dist);
        static bool IsPlaneDistFarther(Engine::Vector3 a, Engine::Vector3 b, float dist);
        // Foot of the perpendicular from point on the infinite line through a and b; a when a == b.
        static Engine::Vector2 GetProjection(Engine::Vector2 point, Engine::Vector2 a, Engine::Vector2 b);
    };

    class String {
    public:
        // Whether the UTF-8 text holds a letter of а-я, А-Я or Ё.
        static bool DoesContainCyrillicSymbols(const std::string& text);
        // `length` characters of A-Z and 0-9, each drawn on its own from the engine's random source.
        static std::string RandomString(int length);
    };

    class Time {
    public:
        using TimePoint = std::chrono::system_clock::time_point;
        // Seconds from 0001-01-01 00:00 to the current local time.
        static double SecondsNow();
        // 1970-01-01 UTC plus the text read as milliseconds; empty (logged) for unreadable text.
        static std::optional<TimePoint> UnixTimestampToDateTime(const std::string& milliseconds);
        // Whole milliseconds from 1970-01-01 UTC, rounded down.
        static double ConvertDateTimeToUnixTimestamp(TimePoint time);
    };

    class UI {
    public:
        static constexpr float ReferenceShortSide = 750.0f;  // pixels of the virtual screen
        static constexpr float ReferenceLongSide = 1334.0f;

        // The virtual screen size (pixels of the reference), in the screen's own orientation.
        static Engine::Vector2 UIScreenSize();
        static Engine::Vector2 InputToVirtualCoords(float x, float y);
        static Engine::Vector2 InputToVirtualCoords(Engine::Vector2 position) {
            return InputToVirtualCoords(position.x, position.y);
        }
        // `from`'s position as an anchored position in `to`; zero (logged) when either is missing.
        static Engine::Vector2 SwitchToRectangleTransform(const Engine::RectTransform* from,
                                                          const Engine::RectTransform* to);
    };
};

}  // namespace Quillon::Common::Misc
