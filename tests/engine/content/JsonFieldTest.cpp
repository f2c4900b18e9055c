/*
 * Reads small JSON texts through ReadAssetDocument and checks both the values handed back and the
 * errors logged. The Read helper parses a text under the name "doc.json", passes the root field to
 * a callback and returns whether the document was accepted. Errors go to the log, so a LogCapture
 * must be in place before Read is called. Most checks look for a message that names the field's
 * path, with exact counts where extra reports would matter.
 */
#include "engine/content/AssetJson.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::LogCapture;

// Reads `text` as the document "doc.json" with `read`; the log keeps what was reported.
bool Read(const std::string& text, const std::function<void(const JsonField&)>& read,
          AssetErrors::Keep keep = AssetErrors::Keep::All) {
    // A fresh collector for each call, so errors of one document cannot make the next one fail.
    AssetErrors errors("doc.json", keep);
    return ReadAssetDocument(text, errors, read);
}

// Reads nothing, so whatever is reported with it comes from parsing the document and not from a
// field reader.
void Ignore(const JsonField&) {}

// One refused document and a piece of the message it must log; a piece is enough, so long quotes
// can be left off.
struct Case {
    const char* json;
    const char* message;
};

// Each document is refused with a message containing its case's.
void ExpectRefused(std::initializer_list<Case> cases, const std::function<void(const JsonField&)>& read) {
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        EXPECT_FALSE(Read(c.json, read)) << c.json;
        EXPECT_TRUE(log.Contains(c.message))
            << c.json << "\n  logged: " << (log.messages.empty() ? "" : log.messages[0].text);
    }
}

// The path is checked at several depths, through members and array indices down to a bare number
// at the root, which is shown as "(root)".
TEST(JsonFieldTest, NumbersNoDoubleHoldsAreRefusedWithTheirField) {
    ExpectRefused(
        {
            {R"({"a": 1e400})", "doc.json: a: a number beyond the range of a double (1e400)"},
            {R"({"a": [1, {"b": -1e400}]})", "doc.json: a[1].b: a number beyond the range of a double (-1e400)"},
            {R"({"a": {"b": [0, 2, 3e999]}})", "doc.json: a.b[2]: a number beyond the range of a double"},
            {R"(1e400)", "doc.json: (root): a number beyond the range of a double"},
        },
        Ignore);
}

TEST(JsonFieldTest, AFloatFieldBeyondTheFloatRangeIsAnErrorForThatField) {
    // These fit a double but not a float, whose largest value is about 3.4028e38; 3.5e38 is just
    // past it.
    for (const char* value : {"1e39", "-1e39", "3.5e38"}) {
        LogCapture log;
        // Starts at neither the fallback nor an infinity, so the 0 checked below must have come
        // from Number.
        float read = 7.0f;
        EXPECT_FALSE(Read(std::string(R"({"x": )") + value + "}",
                          [&](const JsonField& root) { read = root.Number("x", 0.0f); }));
        EXPECT_EQ(read, 0.0f) << value << ": the fallback, never an infinity";
        EXPECT_TRUE(log.Contains("doc.json: x: expected a number within the range of a float")) << value;
    }
    LogCapture log;
    float largest = 0.0f;
    // Just under the float limit, so it must be accepted.
    EXPECT_TRUE(Read(R"({"x": 3.4e38})", [&](const JsonField& root) { largest = root.Number("x", 0.0f); }));
    EXPECT_FLOAT_EQ(largest, 3.4e38f);
}

TEST(JsonFieldTest, AnIntegerBeyondTheIntRangeIsAnError) {
    LogCapture log;
    // This is 2^32 + 1, which would turn into 1 if it were cut to 32 bits.
    EXPECT_FALSE(Read(R"({"n": 4294967297})", [](const JsonField& root) { root.Int("n", 0); }));
    EXPECT_TRUE(log.Contains("doc.json: n: expected an integer, got 4294967297"));
}

TEST(JsonFieldTest, ADeeplyNestedValueIsQuotedInAFewCharacters) {
    // The text is 100000 characters long and 50000 arrays deep. Quoting it must neither write the
    // whole value into the message nor fail on the depth.
    constexpr int kDepth = 50000;
    const std::string text = std::string(kDepth, '[') + std::string(kDepth, ']');
    LogCapture log;
    EXPECT_FALSE(Read(text, [](const JsonField& root) { root.ExpectObject(); }));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("doc.json: (root): expected an object, got [[[[")) << log.messages[0].text;
    EXPECT_LT(log.messages[0].text.size(), 120u);
}

TEST(JsonFieldTest, LongValuesAreCutInTheirQuote) {
    LogCapture log;
    // The string is also of the wrong kind for NumberIn, which is what makes it appear as a quote
    // in an error.
    EXPECT_FALSE(Read(R"({"s": ")" + std::string(5000, 'x') + R"("})",
                      [](const JsonField& root) { root.NumberIn("s", 0, 0, 1); }));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("doc.json: s: expected a number from 0 to 1, got \"xxxx"));
    EXPECT_LT(log.messages[0].text.size(), 150u);
}

enum class Wave { Sine, Saw };

TEST(JsonFieldTest, RangesChoicesAndUnknownKeysNameTheField) {
    // The count 18446744073709551615 is 2^64 - 1, which would read as -1 in a signed 64-bit
    // integer; it must still be refused as out of range.
    ExpectRefused(
        {
            {R"({"rate": 0.5})", "doc.json: rate: expected a number from 1 to 10, got 0.5"},
            {R"({"rate": "fast"})", "doc.json: rate: expected a number from 1 to 10, got \"fast\""},
            {R"({"count": 2.5})", "doc.json: count: expected a whole number from 0 to 3, got 2.5"},
            {R"({"count": 18446744073709551615})", "doc.json: count: expected a whole number from 0 to 3"},
            {R"({"wave": "square"})", R"(doc.json: wave: expected one of "sine", "saw", got "square")"},
            {R"({"rat": 2})", "doc.json: rat: unknown field (expected rate, count, wave)"},
        },
        [](const JsonField& root) {
            // One reader serves all the cases: each document writes a single member, and the
            // absent ones take their fallbacks without a report.
            root.ExpectOnly({"rate", "count", "wave"});
            root.NumberIn("rate", 1.0, 1.0, 10.0);
            root.IntegerIn("count", 0, 0, 3);
            root.Choice("wave", Wave::Sine, {{"sine", Wave::Sine}, {"saw", Wave::Saw}});
        });
}

TEST(JsonFieldTest, AbsentOptionalMembersGiveTheirFallbackAndRequiredOnesAreReported) {
    LogCapture log;
    double rate = 0.0;
    // Passed as its own fallback below, so it must come back unchanged; Saw differs from the first
    // choice in the list.
    Wave wave = Wave::Saw;
    // Starts with a value so that the empty result below shows it was really overwritten.
    std::optional<double> cutoff = 3.0;
    EXPECT_FALSE(Read(R"({"about": "comments are allowed"})", [&](const JsonField& root) {
        root.ExpectOnly({"rate"});
        rate = root.NumberIn("rate", 2.0, 1.0, 10.0);
        wave = root.Choice("wave", wave, {{"sine", Wave::Sine}, {"saw", Wave::Saw}});
        cutoff = root.OptionalNumberIn("cutoff", 1.0, 10.0);
        root.RequiredChoice("kind", Wave::Sine, {{"sine", Wave::Sine}});
    }));
    EXPECT_EQ(rate, 2.0);
    EXPECT_EQ(wave, Wave::Saw);
    EXPECT_FALSE(cutoff);
    // A single error also shows that "about" passed ExpectOnly although the list names only
    // "rate".
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("doc.json: kind: is required"));
}

TEST(JsonFieldTest, KeepingTheFirstErrorDropsTheRest) {
    LogCapture log;
    EXPECT_FALSE(Read(R"({"a": "x", "b": "y"})",
                      [](const JsonField& root) {
                          // Both members are strings where numbers are required, so either call
                          // alone would report an error.
                          root.RequiredNumber("a");
                          root.RequiredNumber("b");
                      },
                      AssetErrors::Keep::First));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("doc.json: a: expected a number"));
}

// A reader that lets a value be left out but refuses a null needs to tell the two apart; and one
// that gives up at the first fault needs to know that a number or a member list was refused.
TEST(JsonFieldTest, AWrittenNullIsPresentButNotThereAndRefusalsCanBeSeen) {
    LogCapture log;
    EXPECT_FALSE(Read(R"({"gap": null, "n": 2, "big": 1e39, "odd": 0})", [](const JsonField& root) {
        EXPECT_TRUE(root["gap"].present());
        // present() is about whether the member is written, exists() about whether it holds
        // something other than null.
        EXPECT_FALSE(root["gap"].exists());
        EXPECT_FALSE(root["absent"].present());
        EXPECT_TRUE(root["n"].present() && root["n"].exists());
        EXPECT_EQ(root["n"].CheckedNumber(), std::optional<float>(2.0f));
        EXPECT_EQ(root["big"].CheckedNumber(), std::nullopt);
        // For a null, CheckedNumber reports "is required" and gives nothing, the same result as
        // for a number out of range.
        EXPECT_EQ(root["gap"].CheckedNumber(), std::nullopt);
        // True although "big" and "gap" have already been reported: the result speaks for this
        // member list alone, not for the document so far.
        EXPECT_TRUE(root.ExpectOnly({"gap", "n", "big", "odd"}));
        EXPECT_FALSE(root.ExpectOnly({"gap", "n", "big"}));
    }));
    EXPECT_TRUE(log.Contains("doc.json: big: expected a number within the range of a float"));
    EXPECT_TRUE(log.Contains("doc.json: gap: is required"));
    EXPECT_TRUE(log.Contains("doc.json: odd: unknown field"));
}

TEST(JsonFieldTest, BrokenSyntaxNamesTheLineAndTheColumnAndWhatWasExpected) {
    LogCapture log;
    // The array is still open after "1,", so the brace that starts the third line is the first
    // character that cannot follow.
    EXPECT_FALSE(Read("{\n  \"a\": [1,\n}", Ignore));
    EXPECT_TRUE(log.Contains("doc.json: line 3, column 1: invalid JSON: ")) << log.messages.at(0).text;
    EXPECT_TRUE(log.Contains("expected")) << log.messages.at(0).text;
}

TEST(JsonFieldTest, CommentsAreRefusedAsBrokenSyntax) {
    LogCapture log;
    // Column 3 is the first slash, after the brace and the space; columns count from 1.
    EXPECT_FALSE(Read("{ // a note\n  \"a\": 1 }", Ignore));
    EXPECT_TRUE(log.Contains("doc.json: line 1, column 3: invalid JSON: ")) << log.messages.at(0).text;
}

}  // namespace
}  // namespace Engine
