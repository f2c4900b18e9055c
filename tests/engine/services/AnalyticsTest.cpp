/*
 * Checks that Analytics keeps progression events in memory and writes them to a file as JSON, one
 * object per line. The fixture gives each test a fresh scratch folder, counts the Error entries
 * that reach the debug log, and reads the file back through Lines. Tests track events before,
 * after or between calls to Initialize, then compare the parsed lines with what they sent.
 * Together they cover the two states of a client: without an open file, where events are kept, and
 * with one, where they are written out at once.
 */
#include "engine/core/Debug.h"
#include "engine/services/Analytics.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Engine::Analytics;
using Engine::ProgressionStatus;
using testing::MatchesRegex;

namespace {

class AnalyticsFile : public testing::Test {
protected:
    void SetUp() override {
        // The listener captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        _listener = Engine::Debug::AddLogListener([this](const std::string&, const std::string&, Engine::LogType type) {
            _errors += type == Engine::LogType::Error ? 1 : 0;
        });
    }
    void TearDown() override { Engine::Debug::RemoveLogListener(_listener); }

    // Opens the file anew for each call, so it sees what has been flushed so far. A file that
    // can't be opened gives an empty list rather than a failure, which is why callers check the
    // size before indexing.
    std::vector<std::string> Lines() const {
        std::ifstream file(_folder / Analytics::FileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The data folder, not yet made, inside the test's own folder (removed whole at the end).
    Engine::Testing::TempFolder _scratch{"rooftop-analytics"};
    // Built from _scratch, so it must stay declared after it: members are initialized in
    // declaration order.
    std::filesystem::path _folder = _scratch.Path() / "data";
    std::uint32_t _listener = 0;
    int _errors = 0;
};

}  // namespace

TEST_F(AnalyticsFile, EachEventIsOneJsonLineWrittenAtOnce) {
    Analytics analytics;
    // Neither the data folder nor the one nested in it exists yet, so Initialize has to create
    // both levels.
    ASSERT_TRUE(analytics.Initialize((_folder / "nested").string()));
    // Lines reads from _folder, which has to follow the path given to Initialize.
    _folder /= "nested";
    analytics.TrackProgression(ProgressionStatus::Start, "Level 1");
    analytics.TrackProgression(ProgressionStatus::Complete, "Level 1");
    analytics.TrackProgression(ProgressionStatus::Fail, "Level 2");

    // Read while the client is alive: every line is already flushed.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    const char* statuses[] = {"Start", "Complete", "Fail"};
    const char* texts[] = {"Level 1", "Level 1", "Level 2"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line.at("status"), statuses[i]);
        EXPECT_EQ(line.at("text"), texts[i]);
        // The pattern has to match the whole string, so a missing fraction or an offset in place
        // of the Z would fail.
        EXPECT_THAT(line.at("utc").get<std::string>(),
                    MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[.][0-9]{3}Z"));
        // The line and the event in memory must carry the same time; reading the clock separately
        // for each could differ by a millisecond.
        EXPECT_EQ(line.at("utc"), analytics.Events()[i].UtcTime);
        EXPECT_EQ(analytics.Events()[i].Text, texts[i]);
    }
    EXPECT_EQ(analytics.Events()[2].Status, ProgressionStatus::Fail);
}

TEST_F(AnalyticsFile, EventsBeforeInitializeAreWrittenWhenTheFileOpens) {
    Analytics analytics;
    // Tracked with no file open. Initialize has to write this event before it returns, so that it
    // comes ahead of the Fail event.
    analytics.TrackProgression(ProgressionStatus::Start, "Level 1");
    ASSERT_TRUE(analytics.Initialize(_folder.string()));
    analytics.TrackProgression(ProgressionStatus::Fail, "Level 1");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("status"), "Start");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("status"), "Fail");
}

TEST_F(AnalyticsFile, LaterSessionsAppendToTheSameFile) {
    for (const char* text : {"Level 1", "Level 2"}) {
        // Destroyed at the end of each pass, so the second pass opens a file that already holds a
        // line and must append to it rather than truncate it.
        Analytics analytics;
        ASSERT_TRUE(analytics.Initialize(_folder.string()));
        analytics.TrackProgression(ProgressionStatus::Start, text);
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("text"), "Level 2");
}

TEST_F(AnalyticsFile, AwkwardTextStillGivesOneValidLine) {
    struct Case {
        std::string text;
        std::string expected;  // as read back from the file
    };
    const Case cases[] = {
        {"Level \"7\"\nsecond line\t\\", "Level \"7\"\nsecond line\t\\"},
        {"Level \xff\xfe", "Level \xEF\xBF\xBD\xEF\xBF\xBD"},  // invalid UTF-8 becomes U+FFFD
        {"", ""},
    };
    Analytics analytics;
    ASSERT_TRUE(analytics.Initialize(_folder.string()));
    for (const Case& c : cases) {
        analytics.TrackProgression(ProgressionStatus::Complete, c.text);
    }
    const auto lines = Lines();
    // Counts the lines before parsing: a newline written unescaped from the first case would split
    // its event in two and give four lines instead of three.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(nlohmann::json::parse(lines[i]).at("text"), cases[i].expected) << i;
    }
}

TEST_F(AnalyticsFile, UnopenableFileIsLoggedOnceAndEventsStayInMemory) {
    // A regular file where the data folder should be: neither the folder nor the file can exist.
    std::filesystem::create_directories(_folder);
    // The temporary stream closes at the end of this statement, so the blocking file is on disk
    // before Initialize runs.
    std::ofstream(_folder / "blocker") << "not a folder";
    Analytics analytics;
    EXPECT_FALSE(analytics.Initialize((_folder / "blocker" / "data").string()));
    for (int level = 1; level <= 3; ++level) {
        analytics.TrackProgression(ProgressionStatus::Start, "Level " + std::to_string(level));
    }
    // The single error comes from the failed Initialize; the three events tracked afterwards must
    // not add one apiece.
    EXPECT_EQ(_errors, 1);
    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Events()[2].Text, "Level 3");
    EXPECT_FALSE(analytics.IsInitialized());
}

TEST_F(AnalyticsFile, InitializingAfterAFailureWritesTheKeptEvents) {
    std::filesystem::create_directories(_folder);
    std::ofstream(_folder / "blocker") << "not a folder";
    Analytics analytics;
    EXPECT_FALSE(analytics.Initialize((_folder / "blocker").string()));
    analytics.TrackProgression(ProgressionStatus::Start, "Level 1");
    // A failed Initialize may be tried again with another folder, and the event tracked in between
    // is written when the file opens.
    ASSERT_TRUE(analytics.Initialize(_folder.string()));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("text"), "Level 1");
}
