// The authored screens: every reference the controller drives is built, and each control calls
// the operations its file names.

#include <filesystem>
#include <fstream>

#include "ScreensFixture.h"
#include "engine/render/Material.h"
#include "engine/ui/graphics/Image.h"
#include "game/ui/ToggleUI.h"
#include "game/ui/UIElementTutorial.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/WinUI.h"

namespace Rooftop::Ui::Testing {
namespace {

using Engine::GameObject;

// Builds the authored screens through the fixture and works their controls the way a player would,
// comparing what happens with the operations each screen file names. The fixture supplies the
// controller as `ui`, the build's error lines as `errors`, and `calls`, the list into which
// operations are recorded as text. A test shows a panel, changes or presses a control, then
// compares that list whole, so a missing, extra or reordered call fails. The refused-content tests
// instead copy the screen files to a directory of their own, spoil one, and look for the expected
// error line.
TEST_F(ScreensTest, AuthoredScreensBuildEveryReferenceTheControllerDrives) {
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(ui, nullptr);
    for (GameObject* panel : {ui->TitleScreen.Get(), ui->GamePlayScreen.Get(), ui->GameOverScreen.Get(),
                              ui->SettingsScreen.Get(), ui->DevScreen.Get()}) {
        // The null check must stop the test, because the next line reads through the pointer.
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf()) << panel->name() << " waits for GameManager to show it";
    }
    // References are checked in groups, so a failure shows the group's expression and not which
    // member is null.
    EXPECT_TRUE(ui->WinUI && ui->ControlsTutorial && ui->ZombiesTutorial && ui->MoneyTemplate && ui->DevButton);
    EXPECT_TRUE(ui->VibroToggle && ui->AudioToggle && ui->VibroToggle_gameplay && ui->AudioToggle_gameplay);
    EXPECT_TRUE(ui->GamePlayLevelLabel && ui->TitleLevelLabel && ui->GameOverLevelLabel && ui->WinLevelLabel);
    EXPECT_TRUE(ui->LevelProgressBar && ui->WinScreenRewardLabel && ui->LevelInputField && ui->SensitivityLabel &&
                ui->SensitivitySlider);
    // Asserted, not expected, because the lines below index both entries.
    ASSERT_EQ(ui->UpgradeButtons.size(), 2u);
    EXPECT_EQ(ui->UpgradeButtons[0]->Title->text(), "DAMAGE");
    EXPECT_EQ(ui->UpgradeButtons[1]->Title->text(), "SPEED");
    EXPECT_GE(ui->CurrencyLabels.size(), 3u) << "title, HUD and win screen show the balance";
    EXPECT_FALSE(ui->ControlsTutorial->gameObject()->activeSelf());
    EXPECT_FALSE(ui->ZombiesTutorial->gameObject()->activeSelf());
}

// The game-over screen's coin is drawn grey (nothing was earned): its image gets a material of
// its own with desaturation on before its first frame; the other images keep the shared one.
TEST_F(ScreensTest, AGreyedImageIsDrawnDesaturated) {
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The path leads through the backdrop "Coins", which is therefore the coin's parent and is
    // compared with it at the end.
    Engine::Transform* coin = ui->GameOverScreen->transform()->Find("Coins/Coin");
    ASSERT_NE(coin, nullptr);
    // Panels start inactive, so the screen has to be shown and stepped one frame before its
    // image's material is read.
    ui->GameOverScreen->SetActive(true);
    Frames(1);
    // The cast keeps a null pointer null, so the check below still catches a coin without a
    // material of its own.
    const auto* material =
        static_cast<const Engine::Material*>(coin->gameObject()->GetComponent<Engine::Image>()->material());
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat("_Desaturate"), 1.0f);
    EXPECT_EQ(coin->parent()->gameObject()->GetComponent<Engine::Image>()->material(), nullptr)
        << "the backdrop keeps the default interface material";
}

// One press: the object name of the screen, the object name of a button beneath it, and the full
// list of calls expected, in order.
struct ClickCase {
    const char* screen;
    const char* button;
    std::vector<std::string> calls;
};

TEST_F(ScreensTest, EachButtonCallsTheOperationsItsFileNames) {
    ASSERT_NE(ui, nullptr);
    // Arguments are part of the recorded text, so the two upgrade buttons are told apart by 1 and
    // 3. The three Dev buttons and the one that opens that menu expect no "Vibrate".
    const ClickCase cases[] = {
        {"Title", "Play", {"Vibrate", "StartGame"}},
        {"Title", "Damage upgrade", {"Vibrate", "PurchaseUpgrade(1)"}},
        {"Title", "Speed upgrade", {"Vibrate", "PurchaseUpgrade(3)"}},
        {"GamePlay", "Open settings", {"Vibrate", "OpenSettingsMenu"}},
        {"GamePlay", "Developer", {"OpenDevMenu"}},
        {"Win", "Next", {"Vibrate", "NextLevel"}},
        {"GameOver", "Restart", {"Vibrate", "RestartLevel"}},
        {"GameOver", "Title", {"Vibrate", "ReturnToTitleFromGameOver"}},
        {"Settings", "Resume", {"Vibrate", "CloseSettingsMenu"}},
        {"Dev", "Load level", {"LoadLevel"}},
        {"Dev", "Next level", {"DevNextLevel"}},
        {"Dev", "Close", {"CloseDevMenu"}},
    };
    for (const ClickCase& c : cases) {
        GameObject* screen = Find(ui->gameObject(), c.screen);
        ASSERT_NE(screen, nullptr) << c.screen;
        screen->SetActive(true);
        // The search starts at the case's own screen because names repeat: "Title" is both a
        // screen and a button on the game-over screen.
        GameObject* element = Find(screen, c.button);
        ASSERT_NE(element, nullptr) << c.button;
        auto* button = element->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << c.button;
        // The upgrade buttons start interactable only once a balance covers them.
        button->SetInteractable(true);
        // Cleared after the setup and just before the press, so neither an earlier case nor
        // showing the panel adds to the comparison.
        calls.clear();
        button->Press();
        EXPECT_EQ(calls, c.calls) << c.screen << " / " << c.button;
        // Hidden again so that the next case does not run with this panel still showing.
        screen->SetActive(false);
    }
}

TEST_F(ScreensTest, ToggleTapPassesTheNewValueAndSwitchesItsBadge) {
    ASSERT_NE(ui, nullptr);
    ui->TitleScreen->SetActive(true);
    Engine::Toggle* vibro = ui->VibroToggle.Get();
    auto* badge = vibro->GetComponent<ToggleUI>();
    // The tap below must be a real change from on to off, so the test stops here if the toggle
    // starts off.
    ASSERT_TRUE(vibro->isOn());
    vibro->SetIsOn(false);  // what a tap does
    EXPECT_EQ(calls, std::vector<std::string>{"SetVibro(false)"});
    EXPECT_FALSE(badge->On->activeSelf());
    EXPECT_TRUE(badge->Off->activeSelf());
    // The settings overlay's twin shows the same value without calling anything again.
    EXPECT_FALSE(ui->VibroToggle_gameplay->isOn());
    EXPECT_FALSE(ui->VibroToggle_gameplay->GetComponent<ToggleUI>()->isOn());
}

TEST_F(ScreensTest, StoredSettingsReachTheToggleListenersAndTheNextTapFlipsThem) {
    ASSERT_NE(ui, nullptr);
    // Two settings with two toggles each give four reports. The second pair repeats the first
    // because both toggles of a setting pass on the stored value.
    ui->UpdateSettings(false, true);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"SetVibro(false)", "SetAudio(true)", "SetVibro(false)", "SetAudio(true)"}));
    EXPECT_FALSE(ui->VibroToggle->GetComponent<ToggleUI>()->isOn());
    EXPECT_TRUE(ui->AudioToggle->GetComponent<ToggleUI>()->isOn());
    // The toggle follows what it shows, so the first tap after a relaunch with haptics off turns them on.
    calls.clear();
    ui->TitleScreen->SetActive(true);
    // Flips whatever the toggle now shows. After the update above that is off, so the single call
    // expected is `SetVibro(true)`; a toggle still on would report false.
    ui->VibroToggle->SetIsOn(!ui->VibroToggle->isOn());
    EXPECT_EQ(calls, std::vector<std::string>{"SetVibro(true)"});
}

TEST_F(ScreensTest, SensitivitySliderPassesItsValue) {
    ASSERT_NE(ui, nullptr);
    ui->SettingsScreen->SetActive(true);
    // The recorder writes the value as a percentage, so 0.25 is expected as "25%".
    ui->SensitivitySlider->SetValue(0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"SetSensitivity(25%)"});
}

TEST_F(ScreensTest, LevelProgressBarIsADisplayNotAControl) {
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->LevelProgressBar->interactable());
    // Being closed to input must not stop code from moving the bar.
    ui->LevelProgressBar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(ui->LevelProgressBar->value(), 0.5f);
}

// ---- refused content ----------------------------------------------------------------------

class BrokenScreensTest : public ScreensTest {
protected:
    // A copy of the authored screens with one file replaced.
    std::string CopyWith(const std::string& file, const std::string& text) {
        namespace fs = std::filesystem;
        // The directory carries the running test's name, so tests of this class do not overwrite
        // each other's copies.
        const fs::path dir = fs::path(ROOFTOP_BINARY_DIR) / "test-broken-screens" /
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // One test may call this many times with the same directory, so the previous case's files
        // go first. A directory that does not exist yet is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(ContentScreens()))
            fs::copy(entry.path(), dir / entry.path().filename());
        // Opening the stream empties the copied file before writing. The temporary stream closes
        // at the end of this statement, so the text is on disk before the path is returned.
        std::ofstream(dir / file) << text;
        return dir.string();
    }
};

struct BrokenCase {
    // Becomes the whole of dev.json, not a patch to the authored file.
    const char* text;
    const char* expected;  // a fragment of the one error line
};

TEST_F(BrokenScreensTest, BadContentIsRefusedNamingTheFileAndField) {
    const BrokenCase cases[] = {
        {R"({"screen":"Dev","elements":[{"type":"button","onClick":"LaunchRocket"}]})",
         "dev.json: elements[0].onClick: no operation \"LaunchRocket\""},
        {R"({"screen":"Dev","elements":[{"type":"text","bind":"LevelProgressBar"}]})",
         "dev.json: elements[0].bind: \"LevelProgressBar\" takes a slider"},
        {R"({"screen":"Dev","elements":[{"type":"text","bind":"Nope"}]})", "dev.json: elements[0].bind: no reference"},
        {R"({"screen":"Dev","elements":[{"type":"text","colour":"#FFFFFF"}]})", "dev.json: elements[0]"},
        {R"({"screen":"Dev","elements":[{"type":"text","color":"white"}]})",
         "dev.json: elements[0].color: expected a colour"},
        {R"({"screen":"Dev","elements":[{"type":"toggle","onValueChanged":"SetSensitivity"}]})",
         "dev.json: elements[0].onValueChanged: no operation \"SetSensitivity\" taking on/off"},
        {R"({"screen":"Dev","elements":[{"type":"widget"}]})", "dev.json: elements[0].type: expected an element type"},
        {R"({"screen":"Title","elements":[]})", "is already described by"},
        {R"({"screen":"Dev", )", "dev.json: line 1, column"},
        {R"({"screen":"Dev","scaleCurve":{"keys":[{"time":0}]}})", "dev.json: scaleCurve: expected a curve"},
        {R"({"screen":"Dev","elements":[{"type":"text","greyed":true}]})",
         "dev.json: elements[0].greyed: expected only on an image"},
    };
    // Each pass makes a fresh copy in which only dev.json is wrong, so an error cannot come from
    // the case before.
    for (const BrokenCase& c : cases) {
        std::vector<std::string> recorded;
        const GameScreensResult result = BuildGameScreens(CopyWith("dev.json", c.text), RecordingActions(recorded));
        EXPECT_EQ(result.controller, nullptr) << c.text;
        // Must stop the test on an empty list, since the message below reads its first line.
        ASSERT_FALSE(result.errors.empty()) << c.text;
        bool found = false;
        // All lines are searched because one bad file can cause several errors: when dev.json
        // claims the screen "Title", for instance, no file is left to describe "Dev".
        for (const std::string& line : result.errors) found = found || line.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.text << "\n first error: " << result.errors.front();
    }
}

TEST_F(BrokenScreensTest, AMissingScreenIsNamed) {
    namespace fs = std::filesystem;
    // The "{}" is never read by the check: the file is deleted on the next line, and the call
    // serves only to copy the other screens.
    const std::string dir = CopyWith("dev.json", "{}");
    fs::remove(fs::path(dir) / "dev.json");
    std::vector<std::string> recorded;
    const std::vector<std::string> found = CheckGameScreens(dir, RecordingActions(recorded));
    // Exactly one line, so a missing file must not set off further errors about the references it
    // would have held.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("no file describes the screen \"Dev\""), std::string::npos) << found[0];
}

}  // namespace
}  // namespace Rooftop::Ui::Testing
