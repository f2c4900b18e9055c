/*
 * Exercises the offline bonus as a game would reach it: through the contract resolved from All,
 * with requests that carry a last play time, a rate and a callback. The fixture replaces the
 * module's clock with a settable millisecond counter, so a test picks an absence by subtracting
 * seconds from GetCurrentTime. Answers come back through the callback during Execute, which lets a
 * test count them straight away. The last test goes through the example component instead and
 * reads its log.
 */
#include "common/modules/offline_bonus/OfflineBonusX.h"

#include <gtest/gtest.h>

#include "ModuleTestSupport.h"
#include "common/modules/offline_bonus/OfflineBonusExample.h"

namespace Quillon::Common::Modules::OfflineBonus {
namespace {

using Engine::GameObject;
using Engine::Testing::LogCapture;

class OfflineBonusTest : public Testing::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        host = GameObject::Create("Offline bonus");
        // The host stays inactive until the clock is replaced, so the module is first enabled with
        // the test clock already in place.
        host->SetActive(false);
        module = host->AddComponent<OfflineBonusX>();
        module->SetClock([this] { return nowMs; });
        host->SetActive(true);
        contract = All.Resolve<COfflineBonusX>();
        ASSERT_TRUE(contract);
    }
    // The bonus for leaving `secondsAway` ago at `rate`, with the answers counted.
    float Bonus(double secondsAway, float rate) {
        std::vector<float> answers;
        contract->GenerateBonus.Execute(
            {contract->GetCurrentTime() - secondsAway, rate, [&](float b) { answers.push_back(b); }});
        // A handler bound twice would answer twice and fail here. With no answer the result is -1,
        // which no caller expects.
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? -1.0f : answers[0];
    }
    // In seconds this is 1,000,000, more than the longest absence tested from it (864,000 s), so
    // those last play times stay above zero.
    std::int64_t nowMs = 1'000'000'000;  // about 11.6 days since boot
    GameObject* host = nullptr;
    OfflineBonusX* module = nullptr;
    std::shared_ptr<COfflineBonusX> contract;
};

TEST_F(OfflineBonusTest, TheBonusFollowsTheAbsence) {
    struct Case {
        const char* what;
        double away;
        float rate;
        float bonus;
    };
    // The minimum itself earns nothing. 301 * 2.5 = 752.5 loses its fraction, and ten days count
    // as three, 259,200 s.
    for (const Case& c : {Case{"exactly the minimum", 300, 2.0f, 0}, Case{"one second more", 301, 2.5f, 752},
                          Case{"the example", 10000, 3.275f, 32750}, Case{"a negative rate", 1000, -1.0f, 0},
                          Case{"beyond the maximum", 10 * 86400.0, 1.0f, 3 * 86400.0f}}) {
        EXPECT_EQ(Bonus(c.away, c.rate), c.bonus) << c.what;
    }
}

TEST_F(OfflineBonusTest, NeverStoredOrAfterARebootYieldsNothing) {
    std::vector<float> answers;
    // Taken as a real time, 0.0 would mean an absence of 1,000,000 s; it stands for nothing stored
    // instead.
    contract->GenerateBonus.Execute({0.0, 10.0f, [&](float b) { answers.push_back(b); }});
    contract->GenerateBonus.Execute(
        {contract->GetCurrentTime() + 5000.0, 10.0f, [&](float b) { answers.push_back(b); }});
    EXPECT_EQ(answers, (std::vector<float>{0, 0}));
}

TEST_F(OfflineBonusTest, TheCapHoldsInBothPrecisions) {
    module->_config.limitMaxBonusAmount = true;
    module->_config.maxBonusAmount = 99.5f;
    // Uncapped this would be 500,000. The answer is 99 and not 99.5, so the fraction is dropped
    // after the cap is applied.
    EXPECT_EQ(Bonus(100000, 5.0f), 99.0f);
    double big = -1;
    module->_config.limitMaxBonusAmount = false;
    contract->GenerateBonusDouble.Execute({contract->GetCurrentTime() - 200000, 1e12, [&](double b) { big = b; }});
    EXPECT_EQ(big, 2e17);
}

TEST_F(OfflineBonusTest, TheClockRoundsHalvesToEven) {
    nowMs = 2500;
    // 2.5 s gives 2 and 3.5 s gives 4; rounding halves up would give 3 for the first.
    EXPECT_EQ(contract->GetCurrentTime(), 2.0);
    nowMs = 3500;
    EXPECT_EQ(contract->GetCurrentTime(), 4.0);
}

// A last play time taken long after boot keeps its whole seconds, where a float would not.
TEST_F(OfflineBonusTest, LongUptimesKeepWholeSeconds) {
    nowMs = 40'000'000'000;  // 463 days
    double left = contract->GetCurrentTime();
    // Near 40,000,000 a float only holds multiples of 4, so 40,000,301 would become 40,000,300 and
    // the absence would shrink to the 300 s that earn nothing.
    nowMs += 301'000;
    std::vector<double> answers;
    contract->GenerateBonusDouble.Execute({left, 1.0, [&](double b) { answers.push_back(b); }});
    EXPECT_EQ(answers, std::vector<double>{301.0});
}

TEST_F(OfflineBonusTest, ReEnablingAnswersEachRequestOnce) {
    LogCapture log;
    module->SetEnabled(false);
    EXPECT_EQ(Bonus(1000, 1.0f), 1000.0f);  // still answered while disabled
    module->SetEnabled(true);
    EXPECT_EQ(Bonus(1000, 1.0f), 1000.0f);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(OfflineBonusTest, TheExampleLogsTheBonusOrWarnsWithoutTheModule) {
    LogCapture log;
    GameObject::Create("Example")->AddComponent<OfflineBonusExample>();
    Frames(1);
    EXPECT_TRUE(log.Contains("GENERATED BONUS: 32750"));
    // Emptying the container leaves the second example without a contract to resolve, which leads
    // to its warning.
    All.Dispose();
    LogCapture alone;
    GameObject::Create("Late example")->AddComponent<OfflineBonusExample>();
    Frames(1);
    EXPECT_TRUE(alone.Contains("GenerateBonus controller not initialized."));
}

}  // namespace
}  // namespace Quillon::Common::Modules::OfflineBonus
