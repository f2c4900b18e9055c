// Choosing, storing and applying the graphics quality.
#include <nlohmann/json.hpp>

#include "GraphicsTestSupport.h"
#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"

namespace Brimlow::GameGraphics {
namespace {

using Engine::PlayerPrefs;
using Engine::QualitySettings;
using Engine::Testing::LogCapture;

// Adds nothing to the shared graphics fixture; it gives these tests their own suite name.
class QualityManagerTest : public Testing::GraphicsTest {};

TEST_F(QualityManagerTest, FirstRunChoosesByDeviceScoreWithEachBoundOnItsOwnLevelsSide) {
    struct Case {
        double score;
        Quality expected;
    };
    for (Case c : {Case{0.5, Quality::Low}, Case{30.0, Quality::Low}, Case{30.5, Quality::Medium},
                   Case{50.0, Quality::Medium}, Case{70.0, Quality::High}, Case{70.1, Quality::Ultra}}) {
        // Each case has to look like a first run. Without this the level stored by the case before
        // would be read back and the score would not matter.
        PlayerPrefs::DeleteAll();
        QualityManager* m = MakeManager(c.score);
        Frames(1);
        EXPECT_EQ(m->quality(), c.expected) << c.score;
        // The fallback of -1 matches no level, so a choice that was never stored cannot be
        // mistaken for Low, whose number is 0.
        EXPECT_EQ(PlayerPrefs::GetInt("qualitySettings", -1), static_cast<int>(c.expected)) << c.score;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(c.expected));
        // The frame after this lets the destruction finish, so two managers do not live side by
        // side when the next case starts.
        Engine::Object::Destroy(m->gameObject());
        Frames(1);
    }
}

// A score of zero means that no rating could be made. The manager reports that, falls back to Low
// and still logs the level it ended up with.
TEST_F(QualityManagerTest, AnUnratableDeviceGetsLow) {
    LogCapture log;
    QualityManager* m = MakeManager(0.0);
    Frames(1);
    EXPECT_EQ(m->quality(), Quality::Low);
    EXPECT_TRUE(log.Contains("Can't calculate Device Rating"));
    EXPECT_TRUE(log.Contains("Quality level: Low"));
}

TEST_F(QualityManagerTest, ASecondRunReadsTheStoredChoiceAndDoesNotRateTheDevice) {
    PlayerPrefs::SetInt("qualitySettings", 3);
    // A score of 10 would give Low, so Ultra below can only come from the stored 3. The scored
    // flag shows that the rating was not even asked for.
    QualityManager* m = MakeManager(10.0);
    Frames(1);
    EXPECT_EQ(m->quality(), Quality::Ultra);
    EXPECT_FALSE(scored);
}

TEST_F(QualityManagerTest, AStoredNumberOutsideTheLevelsIsReplacedByTheDeviceChoiceWithAnError) {
    // The levels are numbered 0 to 3, so -1 and 4 lie just outside on either side and 97 lies far
    // outside.
    for (int bad : {-1, 4, 97}) {
        PlayerPrefs::SetInt("qualitySettings", bad);
        LogCapture log;
        // A score of 40 rates as Medium, number 1, which differs from the bad values and has to
        // replace them in the store too.
        QualityManager* m = MakeManager(40.0);
        Frames(1);
        EXPECT_EQ(m->quality(), Quality::Medium) << bad;
        EXPECT_EQ(PlayerPrefs::GetInt("qualitySettings"), 1) << "the repaired choice is stored";
        EXPECT_TRUE(log.Contains("is not a quality level")) << bad;
        ASSERT_NE(m->Settings()->CurrentSettings(), nullptr);
        Engine::Object::Destroy(m->gameObject());
        Frames(1);
    }
}

TEST_F(QualityManagerTest, EachLevelSetsTheEngineConfigurationFrameRateAndSwapInterval) {
    struct Case {
        Quality level;
        int fps;
        bool shadows;
        float particles;
    };
    QualityManager* m = MakeManager(60.0);
    Frames(1);
    for (Case c : {Case{Quality::Low, 30, false, 0.25f}, Case{Quality::Medium, 30, false, 0.5f},
                   Case{Quality::High, 60, true, 1.0f}, Case{Quality::Ultra, 60, true, 1.0f}}) {
        // Switched on before each change, so that the zero checked below proves SetQuality clears
        // it every time and not just on the first case.
        QualitySettings::SetVSyncCount(1);
        m->SetQuality(c.level);
        EXPECT_EQ(Engine::Application::targetFrameRate(), c.fps) << QualityName(c.level);
        // Turns the active engine index back into its name, so the check is that the configuration
        // is the one named like the level.
        EXPECT_EQ(QualitySettings::names()[static_cast<std::size_t>(QualitySettings::GetQualityLevel())],
                  QualityName(c.level));
        EXPECT_EQ(QualitySettings::shadows(), c.shadows);
        // Exact comparison works here because 0.25, 0.5 and 1.0 have exact float values.
        EXPECT_EQ(QualitySettings::particleDetail(), c.particles);
        EXPECT_EQ(QualitySettings::vSyncCount(), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("qualitySettings"), static_cast<int>(c.level));
    }
}

TEST_F(QualityManagerTest, ChangingTheLevelTellsTheListenersAfterItIsInForce) {
    QualityManager* m = MakeManager(60.0);
    Frames(1);
    Quality heard = Quality::Low;
    // The listener reads the level back from inside the callback. If it were called before the
    // change took effect, it would copy the earlier level and not Ultra.
    m->AddOnQualityChanged([&] { heard = m->quality(); });
    m->SetQuality(Quality::Ultra);
    EXPECT_EQ(heard, Quality::Ultra);
}

TEST_F(QualityManagerTest, ANumberOutsideTheLevelsIsRefusedAndNeitherStoredNorSelected) {
    PlayerPrefs::SetInt("qualitySettings", 2);
    QualityManager* m = MakeManager();
    Frames(1);
    int heard = 0;
    // Added after the first frame, so the choice made at startup is not counted and any call heard
    // comes from the refused change.
    m->AddOnQualityChanged([&] { ++heard; });
    LogCapture log;
    // The cast makes a value that no level has. The manager must check it before storing,
    // selecting or notifying, so all three keep their earlier state: High, number 2, and no call.
    m->SetQuality(static_cast<Quality>(7));
    EXPECT_TRUE(log.Contains("7 is not a quality level"));
    EXPECT_EQ(m->quality(), Quality::High);
    EXPECT_EQ(PlayerPrefs::GetInt("qualitySettings"), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(heard, 0);
}

TEST_F(QualityManagerTest, TheManagerIsPublishedAsCqmWhenEnabled) {
    QualityManager* m = MakeManager(60.0);
    // No frame has run yet, so the contract must already be published by the time MakeManager
    // returns, not at the first update.
    auto contract = Quillon::Common::Modules::All.Resolve<CQM>();
    ASSERT_TRUE(contract);
    EXPECT_EQ(contract->QualityManager.value(), m);
}

TEST_F(QualityManagerTest, AForcedLevelWinsOverTheStoredOneAndIsNotStored) {
    PlayerPrefs::SetInt("qualitySettings", 3);
    // Forcing is static and has to come before the manager starts up. The stored 3 must still be
    // there afterwards, so that the player's own choice returns once nothing is forced.
    QualityManager::ForceQuality(Quality::Low);
    QualityManager* m = MakeManager(60.0);
    Frames(1);
    EXPECT_EQ(m->quality(), Quality::Low);
    EXPECT_EQ(PlayerPrefs::GetInt("qualitySettings"), 3);
    // The forced level is static and outlives this manager, so it must be reset or later tests
    // would start at Low.
    QualityManager::ForceQuality(std::nullopt);
}

TEST_F(QualityManagerTest, ALevelMissingFromTheResourceGetsTheDefaultsAndIsStored) {
    // Only Low is described, and only in part, while the stored choice 1 asks for Medium, which
    // the resource lacks.
    WriteResource(R"({"SettingLevels":{"Low":{"GeneralDownsample":2}}})");
    PlayerPrefs::SetInt("qualitySettings", 1);
    QualityManager* m = MakeManager();
    Frames(1);
    const GraphicsSettings::Data* s = m->Settings()->CurrentSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(*s, GraphicsSettings::Data{});
    // Compared as parsed JSON, so spacing and member order play no part. The missing level must be
    // written out in full, next to the Low entry that keeps its own value of 2.
    const auto stored = nlohmann::json::parse(PlayerPrefs::GetString("graphicsSettings"));
    EXPECT_EQ(
        stored["SettingLevels"]["Medium"],
        nlohmann::json::parse(
            R"({"GeneralDownsample":0,"GeneralAntiAliasing":1,"GeneralTargetFps":30,"PostProcessEnabled":true})"));
    EXPECT_EQ(stored["SettingLevels"]["Low"]["GeneralDownsample"], 2);
}

TEST_F(QualityManagerTest, AMalformedResourceFallsBackToTheStoredCopy) {
    PlayerPrefs::SetString(
        "graphicsSettings",
        R"({"SettingLevels":{"High":{"GeneralDownsample":2,"GeneralAntiAliasing":8,"GeneralTargetFps":60,"PostProcessEnabled":false}}})");
    PlayerPrefs::SetInt("qualitySettings", 2);
    // The text breaks off after the key, so parsing fails and the copy stored under the same key
    // has to serve instead.
    WriteResource("{\"SettingLevels\": {\"High\": ");
    LogCapture log;
    QualityManager* m = MakeManager();
    Frames(1);
    EXPECT_TRUE(log.Contains("resource \"graphicsSettings\""));
    const GraphicsSettings::Data* s = m->Settings()->CurrentSettings();
    ASSERT_NE(s, nullptr);
    // The stored copy says 8 where the default is 1, so this value shows that the copy was really
    // used.
    EXPECT_EQ(s->GeneralAntiAliasing, GraphicsSettings::AntiAliasing::Multisampling8x);
}

// With both sources unreadable, the manager still has to end up with usable settings, and each
// failure leaves its own message.
TEST_F(QualityManagerTest, MalformedResourceAndStoredCopyGiveTheDefaultsWithErrors) {
    PlayerPrefs::SetString("graphicsSettings", "[1, 2");
    PlayerPrefs::SetInt("qualitySettings", 2);
    WriteResource("not json");
    LogCapture log;
    QualityManager* m = MakeManager();
    Frames(1);
    EXPECT_TRUE(log.Contains("stored key \"graphicsSettings\""));
    EXPECT_TRUE(log.Contains("every level uses the defaults"));
    ASSERT_NE(m->Settings()->CurrentSettings(), nullptr);
    EXPECT_EQ(*m->Settings()->CurrentSettings(), GraphicsSettings::Data{});
    // This is the default of 30, although the selected level is High, whose usual rate is 60.
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
}

// The three fields are judged one by one: each bad value gets a message with its full path, and a
// bad field does not stop the next from being checked.
TEST_F(QualityManagerTest, ABadValueIsReportedWithItsFieldAndKeepsItsDefault) {
    WriteResource(
        R"({"SettingLevels":{"High":{"GeneralTargetFps":45,"GeneralAntiAliasing":3,"GeneralDownsample":9}}})");
    PlayerPrefs::SetInt("qualitySettings", 2);
    LogCapture log;
    QualityManager* m = MakeManager();
    Frames(1);
    EXPECT_TRUE(log.Contains("SettingLevels.High.GeneralTargetFps"));
    EXPECT_TRUE(log.Contains("SettingLevels.High.GeneralAntiAliasing"));
    EXPECT_TRUE(log.Contains("SettingLevels.High.GeneralDownsample"));
    EXPECT_EQ(*m->Settings()->CurrentSettings(), GraphicsSettings::Data{});
}

TEST_F(QualityManagerTest, ALevelWithoutAnEngineConfigurationIsLoggedAndRunsOnTheDefaults) {
    // Must happen before the manager is made, since the missing name is met while the level is
    // applied at startup.
    QualitySettings::state().levels.pop_back();  // no "Ultra" configuration
    PlayerPrefs::SetInt("qualitySettings", 3);
    LogCapture log;
    QualityManager* m = MakeManager();
    Frames(1);
    EXPECT_TRUE(log.Contains("there is no engine quality configuration named \"Ultra\""));
    ASSERT_NE(m->Settings()->CurrentSettings(), nullptr);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60) << "Ultra's own settings still apply";
}

TEST_F(QualityManagerTest, ADenseScreenHalvesANativeLevelOnlyOnAPhone) {
    struct Case {
        float dpi;
        bool handheld;
        const char* resource;
        GraphicsSettings::GeneralDownsample expected;
    };
    using D = GraphicsSettings::GeneralDownsample;
    // The limit is exclusive: 641 dpi turns a native level into 2x2, 640 leaves it alone. A level
    // that is already reduced stays at 4x4 even at 900 dpi, and a device that is not handheld
    // stays native.
    for (Case c : {Case{641.0f, true, R"({"SettingLevels":{"High":{"GeneralDownsample":0}}})", D::Downsample2x2},
                   Case{640.0f, true, R"({"SettingLevels":{"High":{"GeneralDownsample":0}}})", D::Native},
                   Case{900.0f, true, R"({"SettingLevels":{"High":{"GeneralDownsample":2}}})", D::Downsample4x4},
                   Case{900.0f, false, R"({"SettingLevels":{"High":{"GeneralDownsample":0}}})", D::Native}}) {
        // The screen values, the resource and the stored level are set first because the manager
        // reads them as it starts.
        Engine::Screen::SetDpi(c.dpi);
        Engine::Screen::SetHandheld(c.handheld);
        WriteResource(c.resource);
        PlayerPrefs::SetInt("qualitySettings", 2);
        QualityManager* m = MakeManager();
        Frames(1);
        EXPECT_EQ(m->Settings()->CurrentSettings()->GeneralDownsample, c.expected) << c.dpi << " " << c.handheld;
        Engine::Object::Destroy(m->gameObject());
        Frames(1);
    }
}

TEST_F(QualityManagerTest, TheJsonFormIsCompactInDeclarationOrder) {
    GraphicsSettings s;
    s.SetQualityLevel("Low");
    s.SetQualityLevel("High");
    // An exact text comparison, because a parsed one would not notice a changed order. A sorted
    // JSON object would put High before Low and GeneralAntiAliasing before GeneralDownsample.
    EXPECT_EQ(s.ToJson(),
              R"({"SettingLevels":{"Low":{"GeneralDownsample":0,"GeneralAntiAliasing":1,"GeneralTargetFps":30,)"
              R"("PostProcessEnabled":true},"High":{"GeneralDownsample":0,"GeneralAntiAliasing":1,)"
              R"("GeneralTargetFps":30,"PostProcessEnabled":true}}})");
    std::optional<GraphicsSettings> back = GraphicsSettings::FromJson(s.ToJson(), "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SettingLevels.size(), 2u);
    // The levels are kept as a sequence of pairs, so the order in which they were added survives
    // the round trip.
    EXPECT_EQ(back->SettingLevels[1].first, "High");
}

}  // namespace
}  // namespace Brimlow::GameGraphics
