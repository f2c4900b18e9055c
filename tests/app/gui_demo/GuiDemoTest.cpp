// The showcase driven headless: its windows and dialogs, the connection indicator fed by the
// reachability module against a loopback server, and the offline bonus message.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/gui_demo/DemoWindows.h"
#include "app/gui_demo/GuiDemoScene.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/events/EventData.h"
#include "gui/messages/ScreenMessage.h"
#include "support/EngineTest.h"
#include "support/ProbeServer.h"
#include "support/TempFolder.h"

namespace Rooftop::GuiDemo {
namespace {

using Brimlow::Gui::Controllers::DisplayMode;
using Brimlow::Gui::Messages::ScreenMessage;

// Builds the showcase on the repository's own content and drives it through buttons, keys and a
// scripted finger. Tests that wait for the probe use RunUntil, because its answer arrives in real
// time; the others step a fixed number of frames.
class GuiDemoTest : public Engine::Testing::EngineTest {
protected:
    // The content is read straight from the source tree, so tests must not write there. The test
    // of broken content points the registry at a temporary folder instead.
    Engine::RuntimeSettings settings() const override {
        Engine::RuntimeSettings s;
        s.contentRoot = ROOFTOP_SOURCE_DIR;
        s.contentRoot += "/content";
        return s;
    }
    // `checkTimeout` is in seconds and limits one reachability check. The default start opens both
    // dialogs; the other starts leave them out.
    GuiDemoScene Build(const std::string& url, GuiDemoStart start = GuiDemoStart::Dialogs, float checkTimeout = 2.0f) {
        GuiDemoOptions options;
        options.probeUrl = url;
        options.checkTimeout = checkTimeout;
        options.start = start;
        return BuildGuiDemoScene(options);
    }
    // The texts of the messages on screen, oldest first.
    std::vector<std::string> Messages(GuiDemoScene& scene) {
        std::vector<std::string> texts;
        // The message window may not be open, which counts as no messages. Each child of the
        // layout root must carry a MessageElement, as the component is used without a check.
        auto* window = scene.Root.Manager->TryGet<ScreenMessage>();
        if (!window) return texts;
        for (Engine::Transform* child : window->_layoutRoot->children()) {
            texts.push_back(
                child->gameObject()->GetComponent<Brimlow::Gui::Messages::MessageElement>()->_messageText->text());
        }
        return texts;
    }
    // Compares whole texts, so a fragment of a message does not count as a match.
    bool HasMessage(GuiDemoScene& scene, const std::string& text) {
        for (const auto& t : Messages(scene)) {
            if (t == text) return true;
        }
        return false;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // The input system gets the address of `fingers`. The source has nothing to play until a
        // test scripts a drag.
        runtime->Service<Engine::InputSystem>().AddSource(&fingers);
    }
    void PressEscape() {
        // Key down and key up fall in different frames, so the press is seen as held for a frame
        // before its release. The twenty frames after it pass before the caller looks at the
        // windows.
        runtime->Service<Engine::InputSystem>().Push(
            Engine::InputEvent::Key(Engine::InputEventType::KeyDown, Engine::KeyCode::Escape));
        Frames(1);
        runtime->Service<Engine::InputSystem>().Push(
            Engine::InputEvent::Key(Engine::InputEventType::KeyUp, Engine::KeyCode::Escape));
        Frames(20);
    }
    static void Press(Engine::Transform* root, const char* path) {
        // A wrong path fails with its text in the message. The button is then pressed directly,
        // without pointer events, so this does not prove that a finger could reach it.
        Engine::Transform* found = root->Find(path);
        ASSERT_NE(found, nullptr) << path;
        found->gameObject()->GetComponent<Engine::Button>()->Press();
    }
    // The screen point at the centre of a rectangle.
    static Engine::Vector2 CentreOnScreen(Engine::Transform* rect) {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and
        // (300, 600) give (200, 400). The result serves as a screen point because world units are
        // taken as pixels here.
        Engine::Vector3 corners[4];
        static_cast<Engine::RectTransform*>(rect)->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Scripted input is placed by frame number. The current frame is already over, so the next one
    // is the earliest that can still play it.
    std::int64_t NextFrame() const { return runtime->time().frameCount + 1; }

    Engine::ScriptedInput fingers;

    // Frames with real pauses until `done` (the probe answers on its own thread), at most 5 s.
    template <class Done>
    bool RunUntil(Done done) {
        // The steady clock keeps the limit independent of changes to the system time. A frame runs
        // before each check, so an answer that has arrived is handled first, and the short sleep
        // leaves time to the probe's thread.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            Frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(GuiDemoTest, AnEmptyOrWrongContentFolderGivesFaultsThatNameTheirFiles) {
    Engine::Testing::TempFolder folder;
    // The root must change before Build, which reads the window templates from it.
    Engine::Resources::Registry().SetContentRoot(folder.Path().string());
    Engine::Testing::LogCapture log;
    GuiDemoScene empty = Build("http://127.0.0.1:1/");
    EXPECT_FALSE(empty.Director);
    for (const char* name :
         {"MainWindow", "ShopDialog", "SettingsDialog", "CarouselWindow", "Modal", "ScreenMessage", "Colors"}) {
        // Each of the seven files must have its own fault, found anywhere in the list, so the
        // order does not matter here.
        const std::string fault =
            folder.Path().string() + "/Gui/" + name + ".json: cannot be read (the showcase needs it)";
        EXPECT_NE(std::find(empty.Faults.begin(), empty.Faults.end(), fault), empty.Faults.end()) << fault;
        EXPECT_TRUE(log.Contains(fault)) << "and logged";
    }

    // The real content with one window broken and the colours missing.
    std::filesystem::copy(std::string(ROOFTOP_SOURCE_DIR) + "/content/Gui", folder.File("Gui"),
                          std::filesystem::copy_options::recursive);
    // One file is missing and the other is readable JSON whose `rect` is a number, so two
    // different kinds of fault meet in one build.
    std::filesystem::remove(folder.File("Gui/Colors.json"));
    { std::ofstream(folder.File("Gui/ShopDialog.json")) << R"({"children": [{"name": "Panel", "rect": 5}]})"; }
    GuiDemoScene wrong = Build("http://127.0.0.1:1/");
    EXPECT_FALSE(wrong.Director);
    ASSERT_FALSE(wrong.Faults.empty());
    const std::string noColoursFault = folder.File("Gui/Colors.json") + ": cannot be read (the showcase needs it)";
    // The colours' fault stands last, after those of the shop dialog, which shows that the build
    // goes on collecting after its first fault.
    EXPECT_EQ(wrong.Faults.back(), noColoursFault) << "every fault at once";
    for (const std::string& fault : wrong.Faults) {
        // rfind with position 0 can match only at the start of the string, so this tests for a
        // prefix. The shop dialog may give several faults, each opening with its path.
        EXPECT_TRUE(fault.rfind(folder.File("Gui/ShopDialog.json") + ": ", 0) == 0 || fault == noColoursFault) << fault;
    }

    // The broken file is removed first, because the copy would fail on an existing target.
    std::filesystem::remove(folder.File("Gui/ShopDialog.json"));
    std::filesystem::copy(std::string(ROOFTOP_SOURCE_DIR) + "/content/Gui/ShopDialog.json",
                          folder.File("Gui/ShopDialog.json"));
    GuiDemoScene noColours = Build("http://127.0.0.1:1/");
    EXPECT_FALSE(noColours.Director);
    // Comparing the whole list proves that the repaired dialog adds no fault and that the missing
    // colours alone are enough to prevent a Director.
    EXPECT_EQ(noColours.Faults, std::vector<std::string>{noColoursFault});
}

TEST_F(GuiDemoTest, StartsWithTheMainWindowAndTwoStackedDialogsOverTheBlocker) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"));
    ASSERT_TRUE(scene.Director);
    Frames(2);
    auto* manager = scene.Root.Manager.Get();
    ASSERT_EQ(manager->Stack().size(), 4u);  // main, messages, shop, settings
    auto* shop = manager->TryGet<ShopDialog>();
    auto* settings = manager->TryGet<SettingsDialog>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(settings, nullptr);
    // The step of two leaves one sorting order free for the blocker: with the shop at n, the
    // blocker is at n + 1 and the settings at n + 2.
    EXPECT_EQ(settings->OwnCanvas()->sortingOrder(), shop->OwnCanvas()->sortingOrder() + 2);
    EXPECT_EQ(manager->ModalObject()->GetComponent<Engine::Canvas>()->sortingOrder(),
              settings->OwnCanvas()->sortingOrder() - 1);
}

TEST_F(GuiDemoTest, EscapeClosesTheDialogsFromTheTopDown) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"));
    Frames(2);
    auto* manager = scene.Root.Manager.Get();
    // Each press closes one dialog. The blocker must stay as long as a dialog is open and go with
    // the last one, while the main window is not closed by Escape.
    PressEscape();
    EXPECT_EQ(manager->TryGet<SettingsDialog>(), nullptr);
    EXPECT_NE(manager->TryGet<ShopDialog>(), nullptr);
    PressEscape();
    EXPECT_EQ(manager->TryGet<ShopDialog>(), nullptr);
    EXPECT_EQ(manager->ModalObject(), nullptr);
    EXPECT_NE(manager->TryGet<MainWindow>(), nullptr);
}

TEST_F(GuiDemoTest, ReachableProbeShowsTheIndicatorThenOnline) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"));
    Frames(1);
    auto* window = scene.Root.Manager->TryGet<ScreenMessage>();
    ASSERT_NE(window, nullptr);
    // The running check retains the indicator once and its result releases it. A count still above
    // 0 after the message would leave the indicator showing.
    EXPECT_EQ(window->RetainCount(), 1);
    EXPECT_TRUE(RunUntil([&] { return HasMessage(scene, "Online"); }));
    EXPECT_EQ(window->RetainCount(), 0);
}

TEST_F(GuiDemoTest, FailingProbeWarnsOffline) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/fail"));
    EXPECT_TRUE(RunUntil([&] { return HasMessage(scene, "Offline: no internet"); }));
}

TEST_F(GuiDemoTest, HangingProbeEndsAtItsTimeoutWithTheIndicatorGoneAndWarnsOffline) {
    ProbeServer server;  // /held answers only when the server goes
    // The half second is far below the five seconds of RunUntil, so the check's own timeout ends
    // the wait and not the test's limit.
    GuiDemoScene scene = Build(server.Url("/held"), GuiDemoStart::MainWindow, 0.5f);
    Frames(1);
    auto* window = scene.Root.Manager->TryGet<ScreenMessage>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RetainCount(), 1);
    EXPECT_TRUE(RunUntil([&] { return HasMessage(scene, "Offline: no internet"); }));
    EXPECT_EQ(window->RetainCount(), 0);
    // A hit shows that the request reached the server, so the warning came from the missing answer
    // and not from a failed connection.
    EXPECT_GE(server.Hits(), 1);
}

TEST_F(GuiDemoTest, ReturningFromAPauseShowsTheOfflineBonus) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"), GuiDemoStart::MainWindow);
    Frames(2);
    // 3600 s are 60 minutes, and 180 coins for them make 3 a minute. No frame runs before the
    // check, so the message must be added during the call itself.
    scene.Director->SimulateAway(3600.0);
    EXPECT_TRUE(HasMessage(scene, "Away 60 min: offline bonus 180 coins"));
}

TEST_F(GuiDemoTest, TutorialCodeFindsTheHighlightButtonByNameAndItsLongPressSwallowsTheClick) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"), GuiDemoStart::MainWindow);
    Frames(2);
    auto* main = scene.Root.Manager->TryGet<MainWindow>();
    ASSERT_NE(main, nullptr);
    // The search starts at the main window's object and goes by the tutorial name, so callers need
    // not know the button's place in the layout.
    auto* button = Brimlow::Gui::Widgets::SpecialButton::FindByTutorialName(main->gameObject(), "showcase_tutorial");
    ASSERT_NE(button, nullptr);
    Engine::PointerEventData press;
    // The handlers are called in the order of a real press: down, up, click. At 1/64 s a frame, 64
    // frames hold the button for 1 s, so the long press has fired before the release and the click
    // after it must do nothing.
    button->OnPointerDown(press);
    Frames(64);  // past its 0.8 s
    button->OnPointerUp(press);
    button->OnPointerClick(press);
    EXPECT_TRUE(HasMessage(scene, "Tutorial button: long press (the click is swallowed)"));
    EXPECT_FALSE(HasMessage(scene, "Tutorial button: click"));
}

TEST_F(GuiDemoTest, ModeButtonCyclesTheDialogModes) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"), GuiDemoStart::MainWindow);
    Frames(2);
    // Four modes form the cycle. The fifth step returns to the first expected value and so proves
    // the wrap after Dialog.
    for (DisplayMode expected : {DisplayMode::DialogAddFront, DisplayMode::DialogCloseOthers,
                                 DisplayMode::DialogHideScreen, DisplayMode::Dialog, DisplayMode::DialogAddFront}) {
        scene.Director->NextMode();
        EXPECT_EQ(scene.Director->DialogMode, expected);
    }
}

TEST_F(GuiDemoTest, TheCarouselTabLeadsToTheCarouselPageOverEverythingUntilEscape) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"), GuiDemoStart::MainWindow);
    Frames(2);
    auto* manager = scene.Root.Manager.Get();
    auto* main = manager->TryGet<MainWindow>();
    ASSERT_NE(main, nullptr);
    // Switching a tab activates its page and deactivates the one shown before; both sides are
    // checked, since two active pages would overlap.
    Press(main->transform(), "Tabs/TabCarousels");
    Frames(1);
    EXPECT_TRUE(main->transform()->Find("Pages/Carousels")->gameObject()->activeSelf());
    EXPECT_FALSE(main->transform()->Find("Pages/Play")->gameObject()->activeSelf());

    Press(main->transform(), "Pages/Carousels/OpenCarousels");
    Frames(20);
    auto* window = manager->TryGet<CarouselWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->Page(), nullptr);
    EXPECT_EQ(manager->GetStackLast(), window);
    EXPECT_TRUE(main->IsHidden()) << "the page hides the screen below it";
    auto* list = window->Page()->List();
    // The index is an optional, so an empty list would fail this comparison instead of passing as
    // 0.
    EXPECT_EQ(list->GetFirstIndex(), 0);
    // Setting the velocity scrolls the list without a finger. A positive y moves it on to later
    // records.
    window->Page()->ListScroller()->SetVelocity({0, 8000});
    Frames(30);
    EXPECT_GT(*list->GetFirstIndex(), 10);
    Press(window->transform(), "Header/Post");
    Frames(2);
    // The history has the ids 0 to 199, so the next message gets 200. Being the first visible
    // element shows that the chat stands at its newest message.
    EXPECT_EQ(window->Page()->Chat()->GetFirstVisibleElement()->Id, 200)
        << "Post adds the newest message after the 200 of the history";

    PressEscape();
    EXPECT_EQ(manager->TryGet<CarouselWindow>(), nullptr);
    EXPECT_EQ(manager->ModalObject(), nullptr);
    // Closing the page has to undo the hiding of the main window, or the screen would stay empty.
    EXPECT_FALSE(main->IsHidden());
    EXPECT_EQ(manager->GetStackLast(), manager->TryGet<ScreenMessage>());
}

TEST_F(GuiDemoTest, AFingerDraggedUpTheCarouselPageScrollsTheListItTouches) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"), GuiDemoStart::Carousels);
    Frames(20);
    auto* window = scene.Root.Manager->TryGet<CarouselWindow>();
    ASSERT_NE(window, nullptr);
    auto* page = window->Page();
    const Engine::Vector2 from = CentreOnScreen(page->ListScroller()->transform());
    // The finger moves 600 pixels up over 12 frames, starting with the next one. The 60 frames
    // cover the drag and leave the list time to coast after the release.
    fingers.Drag(NextFrame(), from, from + Engine::Vector2(0.0f, 600.0f), 12);
    Frames(60);
    // value_or(0) turns an empty index into a failure, as 0 is not above 3.
    EXPECT_GT(page->List()->GetFirstIndex().value_or(0), 3) << "the list under the finger scrolled on to later records";
    EXPECT_EQ(page->Grid()->GetFirstIndex(), 0) << "the grid beside it did not move";
}

TEST_F(GuiDemoTest, StartingWithTheCarouselsShowsTheirPageAndBackCloses) {
    ProbeServer server;
    GuiDemoScene scene = Build(server.Url("/ok"), GuiDemoStart::Carousels);
    Frames(20);
    auto* manager = scene.Root.Manager.Get();
    auto* window = manager->TryGet<CarouselWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(manager->TryGet<ShopDialog>(), nullptr);
    // The header's button must close the page just as Escape does in the test above.
    Press(window->transform(), "Header/Back");
    Frames(20);
    EXPECT_EQ(manager->TryGet<CarouselWindow>(), nullptr);
}

}  // namespace
}  // namespace Rooftop::GuiDemo
