// Journals with impossible numbers or too many fingers are refused naming the line and field.

#include <cstdio>
#include <filesystem>

#include "engine/input/InputJournal.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// In a folder of this process's own (ctest runs the cases side by side), removed when it ends.
std::string WriteJournal(const std::string& text) {
    // Built on the first call and shared by later ones, so each call returns the same path, and
    // mode "w" discards the text written before. A test therefore has to load its journal before
    // it writes the next.
    static const Testing::TempFolder folder("rooftop-journal");
    const std::string path = folder.File("journal.jsonl");
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

// Joins pointer-down events with commas and adds no brackets, so a caller can set the result
// inside an array and append more events after it. Ids run from first to first + count - 1:
// Downs(20, 13) gives pointers 20 to 32.
std::string Downs(int first, int count) {
    std::string events;
    for (int p = first; p < first + count; ++p) {
        events += std::string(events.empty() ? "" : ",") + R"({"type":"down","pointer":)" + std::to_string(p) +
                  R"(,"x":1,"y":2})";
    }
    return events;
}

// The name becomes part of the test's name, so it must have no spaces; lines is a std::string
// because one case is put together at run time with Downs.
struct BadJournal {
    const char* name;
    std::string lines;     // after the header line
    const char* expected;  // in the error, after "line N"
};

class MalformedJournalTest : public ::testing::TestWithParam<BadJournal> {};

TEST_P(MalformedJournalTest, IsRefusedNamingTheLineAndTheField) {
    const BadJournal& c = GetParam();
    std::string path = WriteJournal("{\"journal\":1}\n{\"frame\":1,\"events\":[]}\n" + c.lines + "\n");
    Testing::LogCapture log;
    EXPECT_FALSE(InputReplay::Load(path).has_value());
    EXPECT_TRUE(log.Contains("line 3: ")) << (log.messages.empty() ? "" : log.messages.back().text);
    EXPECT_TRUE(log.Contains(c.expected)) << (log.messages.empty() ? "" : log.messages.back().text);
    std::filesystem::remove(path);
}

// Several values sit just past a type's range: 18446744073709551615 is 2^64 - 1, too big for a
// signed 64-bit integer; 4294967296 is 2^32, which would become key 0 if cut to 32 bits; 1e39 fits
// a double but not a float. 1e400 exceeds even a double, and its case looks for the number's text
// instead of a field name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedJournalTest,
    ::testing::Values(
        BadJournal{"FrameAsAHugeFloat", R"({"frame":1e30,"events":[]})", "field 'frame' must be a whole number"},
        BadJournal{"FrameAsAFraction", R"({"frame":2.5,"events":[]})", "field 'frame' must be a whole number"},
        BadJournal{"NegativeFrame", R"({"frame":-4,"events":[]})", "field 'frame' must be a whole number"},
        BadJournal{"FrameBeyondADouble", R"({"frame":1e400,"events":[]})", "1e400"},
        BadJournal{"FrameBeyondInt64", R"({"frame":18446744073709551615,"events":[]})", "field 'frame'"},
        BadJournal{"PointerAsAHugeFloat", R"({"frame":2,"events":[{"type":"down","pointer":1e30,"x":1,"y":2}]})",
                   "field 'pointer' must be a whole number"},
        BadJournal{
            "PointerAsText", R"({"frame":2,"events":[{"type":"down","pointer":"1","x":1,"y":2}]})",
            "field 'pointer' must be a whole number from -9223372036854775808 to 9223372036854775807, got a string"},
        BadJournal{"KeyAsAHugeFloat", R"({"frame":2,"events":[{"type":"keydown","key":1e30}]})", "field 'key'"},
        BadJournal{"KeyBeyondInt", R"({"frame":2,"events":[{"type":"keydown","key":4294967296}]})", "field 'key'"},
        BadJournal{"XBeyondAFloat", R"({"frame":2,"events":[{"type":"down","pointer":1,"x":1e39,"y":2}]})",
                   "field 'x' must be a finite screen position"},
        BadJournal{"YMissing", R"({"frame":2,"events":[{"type":"down","pointer":1,"x":1}]})", "'y'"},
        BadJournal{"MisspeltEventField", R"({"frame":2,"events":[{"type":"down","pointer":1,"x":1,"yy":2}]})",
                   "field 'yy' is not a known field"},
        BadJournal{"UnknownEventType", R"({"frame":2,"events":[{"type":"hover"}]})",
                   "field 'type' is not a known event type"},
        BadJournal{"EventsNotAList", R"({"frame":2,"events":{"type":"down"}})",
                   "field 'events' must be an array, got an object"},
        BadJournal{"MoreFingersThanTheScreenHoldsInOneLine", R"({"frame":2,"events":[)" + Downs(0, 33) + "]}",
                   "more than 32 fingers on the screen at once"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputJournalLimits, FingersDownOverSeveralLinesCountTogetherAndLiftsFreeThem) {
    // Twenty fingers go down here and stay down. Thirteen more make 33, one too many; the same
    // thirteen after one lift make 19 + 13 = 32, which is accepted.
    std::string held = "{\"journal\":1}\n{\"frame\":1,\"events\":[" + Downs(0, 20) + "]}\n";
    {
        std::string path = WriteJournal(held + "{\"frame\":9,\"events\":[" + Downs(20, 13) + "]}\n");
        Testing::LogCapture log;
        EXPECT_FALSE(InputReplay::Load(path).has_value());
        EXPECT_TRUE(log.Contains("line 3: more than 32 fingers"));
    }
    std::string lifts = "{\"frame\":5,\"events\":[{\"type\":\"up\",\"pointer\":0,\"x\":0,\"y\":0}]}\n";
    std::string path = WriteJournal(held + lifts + "{\"frame\":9,\"events\":[" + Downs(20, 13) + "]}\n");
    EXPECT_TRUE(InputReplay::Load(path).has_value());
    std::filesystem::remove(path);
}

TEST(InputJournalLimits, ThirtyTwoFingersAndWholeNumbersAtTheirLimitsAreAccepted) {
    // 2147483647 and -2147483648 are the ends of a 32-bit integer, -9223372036854775808 is the
    // lowest 64-bit one, and 3.4e38 is just under the largest float. The move names a pointer that
    // never went down, so it must not count as a 33rd finger.
    std::string path = WriteJournal(
        "{\"journal\":1}\n{\"frame\":2147483647,\"events\":[" + Downs(0, 32) +
        R"(,{"type":"keydown","key":-2147483648},{"type":"move","pointer":-9223372036854775808,"x":-3.4e38,"y":3.4e38}]})"
        "\n");
    auto replay = InputReplay::Load(path);
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->lastFrame(), 2147483647);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace Engine
