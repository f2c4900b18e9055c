/*
 * Checks helpers for number text, parsing, versions, time, plane geometry and strings, then those
 * that lean on engine state. The parsers return an optional, which is empty for text they can't
 * read. Plain TEST cases need no runtime, while the random string, screen size and consent cases
 * run in the engine fixture. The screen and preference cases set the shared state they need before
 * they read it.
 */
#include "common/core/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/EngineTest.h"

namespace Quillon::Common::Misc {
namespace {

using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

TEST(UtilsFormatFloat, UsesOneDecimalThenWholeThenThousandsThenMillions) {
    struct Case {
        float value;
        const char* text;
    };
    // A decimal that rounds to zero is dropped: 12.0 gives "12" and 0.04 gives "0". 99.96 rounds
    // up to "100". There is no unit above millions, so two billion reads "2000m". -3.25 is exact
    // in binary, a true tie, and goes away from zero to "-3.3".
    for (const Case& c :
         {Case{12.34f, "12.3"}, Case{12.0f, "12"}, Case{0.04f, "0"}, Case{99.96f, "100"}, Case{512.4f, "512"},
          Case{12345.0f, "12k"}, Case{2400000.0f, "2m"}, Case{2000000000.0f, "2000m"}, Case{-3.25f, "-3.3"}}) {
        EXPECT_EQ(Utils::FormatFloat(c.value), c.text) << c.value;
    }
    EXPECT_EQ(Utils::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "");
    EXPECT_EQ(Utils::FormatFloat(std::numeric_limits<float>::infinity()), "");
}

TEST(UtilsParsing, FloatsReadCommasAndUnreadableTextIsEmpty) {
    EXPECT_FLOAT_EQ(*Utils::StringToFloat("3,5"), 3.5f);
    EXPECT_FLOAT_EQ(*Utils::StringToFloat("-1e3"), -1000.0f);
    LogCapture log;
    // The whole text must be a number, so "12x" fails despite its good start. "1e999" is beyond
    // the float range and counts as unreadable instead of becoming infinity.
    for (const char* bad : {"", "abc", "1.2.3", "12x", "1e999"}) EXPECT_FALSE(Utils::StringToFloat(bad)) << bad;
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 5);
}

TEST(UtilsParsing, VersionsDropLettersAndBlanksAndKeepTwoParts) {
    // Letters and blanks go first, leaving "1.2.3"; the third part is then ignored and stays 0. In
    // the next case the minor part is the number ten, not a decimal fraction.
    EXPECT_EQ(*Utils::App::ParseVersion("1.2.3 beta"), (Utils::Version{1, 2, 0}));
    EXPECT_EQ(*Utils::App::ParseVersion("v 2.10"), (Utils::Version{2, 10, 0}));
    LogCapture log;
    // A single part is not enough. "1.x-2" loses its x and leaves "-2" as the minor part, which is
    // refused. 99999999999 does not fit in 32 bits.
    for (const char* bad : {"", "1", "beta", "1.x-2", "99999999999.1"})
        EXPECT_FALSE(Utils::App::ParseVersion(bad)) << bad;
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 5);
}

TEST(UtilsVersion, PlayableComponentByComponent) {
    // Each component is compared by itself: 1 is below 2, but 5 is above 0, so the answer is no.
    // Against 2.6 both parts fit.
    EXPECT_FALSE(Utils::App::IsVersionPlayable({1, 5, 0}, {2, 0, 0}));
    EXPECT_TRUE(Utils::App::IsVersionPlayable({1, 5, 0}, {1, 5, 0}));
    EXPECT_TRUE(Utils::App::IsVersionPlayable({1, 5, 0}, {2, 6, 0}));
}

TEST(UtilsTime, TimestampsRoundTripAndBadTextIsEmpty) {
    auto time = Utils::Time::UnixTimestampToDateTime("1700000000123");
    ASSERT_TRUE(time);
    EXPECT_EQ(Utils::Time::ConvertDateTimeToUnixTimestamp(*time), 1700000000123.0);
    // The timestamp counts whole milliseconds, so the extra 999 microseconds are cut off, not
    // rounded up.
    EXPECT_EQ(Utils::Time::ConvertDateTimeToUnixTimestamp(*time + std::chrono::microseconds(999)), 1700000000123.0);
    LogCapture log;
    for (const char* bad : {"", "soon", "1e300", "12 34", "nan", "-inf"})
        EXPECT_FALSE(Utils::Time::UnixTimestampToDateTime(bad)) << bad;
}

TEST(UtilsTime, SecondsNowCountsFromYearOne) {
    double seconds = Utils::Time::SecondsNow();
    // 62135596800 is the number of seconds from the start of year one to the Unix epoch.
    EXPECT_GT(seconds, 62135596800.0 + 1.7e9);  // after 2023
}

TEST(UtilsMath, PlaneDistancesAndProjection) {
    // The height is ignored: 3 squared plus 4 squared is 25, whatever the 5 and -2 say.
    EXPECT_FLOAT_EQ(Utils::Math::PlaneDistSquared({0, 5, 0}, {3, -2, 4}), 25.0f);
    EXPECT_TRUE(Utils::Math::IsPlaneDistCloser({0, 0, 0}, {3, 9, 4}, 5.1f));
    // The plane distance is exactly 5, so a distance equal to the limit counts as farther.
    EXPECT_TRUE(Utils::Math::IsPlaneDistFarther({0, 0, 0}, {3, 9, 4}, 5.0f));
    EXPECT_FLOAT_EQ(Utils::Math::PlaneDistSquared2D({1, 1}, {4, 5}), 25.0f);
    // The foot lies at x = 5, beyond both given points: the projection is onto the endless line,
    // not clamped to the segment.
    Engine::Vector2 foot = Utils::Math::GetProjection({5, 3}, {0, 0}, {1, 0});
    EXPECT_FLOAT_EQ(foot.x, 5.0f);
    EXPECT_FLOAT_EQ(foot.y, 0.0f);
    // With two equal points the line has no direction; the shared point comes back instead of a
    // division by zero.
    Engine::Vector2 same = Utils::Math::GetProjection({5, 3}, {2, 2}, {2, 2});
    EXPECT_FLOAT_EQ(same.x, 2.0f);
}

TEST(UtilsString, CyrillicDetection) {
    EXPECT_TRUE(Utils::String::DoesContainCyrillicSymbols("abc \xD0\x96"));  // Ж
    // This letter is U+0401, outside the main run of Russian letters from U+0410 to U+044F, so a
    // check of that range alone would miss it.
    EXPECT_TRUE(Utils::String::DoesContainCyrillicSymbols("\xD0\x81"));      // Ё
    EXPECT_FALSE(Utils::String::DoesContainCyrillicSymbols("hello"));
}

using UtilsEngineTest = EngineTest;

TEST_F(UtilsEngineTest, RandomStringUsesTheAlphabet) {
    std::string s = Utils::String::RandomString(64);
    ASSERT_EQ(s.size(), 64u);
    for (char c : s) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
}

TEST_F(UtilsEngineTest, VirtualScreenSizeFollowsTheAspect) {
    struct Case {
        int width, height;
        float x, y;
    };
    // The short side is 750 and the long one follows: 750 * 1920 / 1080 = 1333.3, given as 1333.
    // At 4:3 the long side is 1334 instead, and 1334 * 0.75 = 1000.5 becomes 1001.
    for (const Case& c : {Case{1080, 1920, 750, 1333}, Case{1920, 1080, 1333, 750}, Case{1536, 2048, 1001, 1334},
                          Case{1000, 1500, 750, 1125}}) {
        Engine::Screen::SetResolution(c.width, c.height);
        Engine::Vector2 size = Utils::UI::UIScreenSize();
        EXPECT_EQ(size.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(size.y, c.y) << c.width << "x" << c.height;
    }
    // The loop left another resolution behind. Here 540 of 1080 pixels is half of 750, and the
    // full height maps to 1333.
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Vector2 v = Utils::UI::InputToVirtualCoords(540, 1920);
    EXPECT_FLOAT_EQ(v.x, 375.0f);
    EXPECT_FLOAT_EQ(v.y, 1333.0f);
}

TEST_F(UtilsEngineTest, ConsentReadsTrueOnlyForAStoredOne) {
    std::unique_ptr<Engine::KeyValueStore> store = Engine::KeyValueStore::OpenInMemory();
    // The preferences get a raw pointer while the test keeps ownership, so the pointer is cleared
    // at the end, before the store is destroyed.
    Engine::PlayerPrefs::SetStore(store.get());
    EXPECT_FALSE(Utils::App::GdprConsent());
    Utils::App::SetGdprConsent(true);
    EXPECT_TRUE(Utils::App::GdprConsent());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("GDPRConsent"), 1);
    Engine::PlayerPrefs::SetInt("GDPRConsent", 2);
    EXPECT_FALSE(Utils::App::GdprConsent());
    Utils::App::SetGdprConsent(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("GDPRConsent", -1), 0);
    Engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace Quillon::Common::Misc
