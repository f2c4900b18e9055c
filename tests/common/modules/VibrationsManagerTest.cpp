/*
 * Drives the vibrations manager through its contract and judges it by the pulses the test haptics
 * record and the lines it logs. A PlayVibration request passes the two switches first, then the
 * lookup of its id, then a minimum gap since the last pulse. PlayVibrate takes a separate path
 * that ignores CanVibrate and the gap but needs haptics support. The fixture fills the
 * configuration before activating the host, then resolves the contract.
 */
#include "common/modules/vibrations/VibrationsManager.h"

#include <gtest/gtest.h>

#include "ModuleTestSupport.h"

namespace Quillon::Common::Modules::Vibrations {
namespace {

using Engine::GameObject;
using Engine::Testing::LogCapture;

class VibrationsManagerTest : public Testing::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        host = GameObject::Create("Vibrations");
        host->SetActive(false);
        manager = host->AddComponent<VibrationsManager>();
        // The ids are not list positions: 7 is the second entry, so a lookup by index would fail.
        manager->_config.Vibrations = {{"tap", 1, Engine::HapticPulseKind::Light},
                                       {"win", 7, Engine::HapticPulseKind::Success}};
        host->SetActive(true);
        contract = All.Resolve<CVibrationsManager>();
        ASSERT_TRUE(contract);
    }
    std::size_t Pulses() const { return haptics().Pulses().size(); }
    GameObject* host = nullptr;
    VibrationsManager* manager = nullptr;
    std::shared_ptr<CVibrationsManager> contract;
};

TEST_F(VibrationsManagerTest, AConfiguredVibrationPlaysTheShortPulse) {
    EXPECT_TRUE(contract->VibrationsEnabled.value());
    contract->PlayVibration.Execute(7);
    ASSERT_EQ(Pulses(), 1u);
    EXPECT_EQ(haptics().Pulses().back().DurationMs, 10);
    EXPECT_EQ(haptics().Pulses().back().Amplitude, 10);
}

TEST_F(VibrationsManagerTest, EitherSwitchOffSilencesConfiguredVibrationsWithoutAWord) {
    // Each pass turns off exactly one switch: first CanVibrate, then VibrationsEnabled.
    for (bool canVibrate : {false, true}) {
        contract->CanVibrate.SetValue(canVibrate);
        contract->VibrationsEnabled.SetValue(!canVibrate);
        LogCapture log;
        contract->PlayVibration.Execute(99);  // unknown, but the gate comes first
        EXPECT_EQ(Pulses(), 0u);
        // Looking up id 99 before testing the switches would have logged the unknown id warning.
        EXPECT_TRUE(log.messages.empty());
    }
}

TEST_F(VibrationsManagerTest, AnUnknownIdWarnsAndDoesNotMoveTheGap) {
    LogCapture log;
    contract->PlayVibration.Execute(1);
    Frames(1);  // 1/64 s later: past the gap
    contract->PlayVibration.Execute(42);
    EXPECT_TRUE(log.Contains("There is no config data for #id = 42# vibration."));
    // This runs in the same frame as the unknown request. Had that request counted as the last
    // play, this one would fall inside the gap and the total would stay at 1.
    contract->PlayVibration.Execute(1);
    EXPECT_EQ(Pulses(), 2u);
}

TEST_F(VibrationsManagerTest, RequestsCloserThanTheGapPlayOnceAndBothAreLogged) {
    manager->_enableLog = true;
    LogCapture log;
    contract->PlayVibration.Execute(1);
    // No frame passes between the two requests, so the second is inside the gap. Its log line
    // still appears, so a "Played" line does not prove that a pulse was made.
    contract->PlayVibration.Execute(7);
    EXPECT_EQ(Pulses(), 1u);
    EXPECT_TRUE(log.Contains("Played #id = 1# vibration clip."));
    EXPECT_TRUE(log.Contains("Played #id = 7# vibration clip."));
}

TEST_F(VibrationsManagerTest, PlainVibrationNeedsHapticsSupportButNotTheSecondSwitch) {
    manager->_enableLog = true;
    {
        LogCapture log;
        contract->PlayVibrate.Execute();
        // Without support the request ends silently even though logging is on.
        EXPECT_EQ(Pulses(), 0u);
        EXPECT_TRUE(log.messages.empty());
    }
    GiveRumble();
    contract->CanVibrate.SetValue(false);
    LogCapture log;
    contract->PlayVibrate.Execute();
    contract->PlayVibrate.Execute();  // the gap does not apply
    EXPECT_EQ(Pulses(), 2u);
    EXPECT_TRUE(haptics().Pulses().back().Played);
    EXPECT_TRUE(log.Contains("Played \"vibrate\" clip."));
}

TEST_F(VibrationsManagerTest, ReEnablingKeepsTheRegistrationAndAnswersOnce) {
    LogCapture log;
    manager->SetEnabled(false);
    EXPECT_EQ(All.Resolve<CVibrationsManager>(), contract);  // stays registered while disabled
    contract->PlayVibration.Execute(1);
    EXPECT_EQ(Pulses(), 0u);
    manager->SetEnabled(true);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    // The same contract object must survive, so that code which resolved it before the disable can
    // go on using it.
    EXPECT_EQ(All.Resolve<CVibrationsManager>(), contract);
    contract->PlayVibration.Execute(1);
    EXPECT_EQ(Pulses(), 1u);
}

}  // namespace
}  // namespace Quillon::Common::Modules::Vibrations
