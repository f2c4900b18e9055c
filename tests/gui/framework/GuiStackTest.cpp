// The GUI stack: what each display mode does to the windows already shown, layering of dialogs
// and the modal blocker, the opened list, lookups and failures.

#include "tests/gui/framework/GuiTestSupport.h"

namespace Brimlow::Gui::Testing {

using Controllers::DisplayMode;

namespace {
// A fade at speed 4 takes a quarter of a second, which is 16 frames, so 20 leave a small margin.
constexpr int kSettle = 20;  // frames (of 1/64 s) for any cross-fade at speed 4 to end
}

TEST_F(GuiTest, ScreenClosesTheOpenScreenBeforeTheNewOneArrives) {
    auto* first = manager->Show<TestScreen>(DisplayMode::Screen);
    // The first screen finishes arriving before the listener is added, so the count covers the
    // replacement alone.
    Frames(kSettle);
    int topChanges = 0;
    manager->TopChanged().AddListener([&](Controllers::GuiControllerBase*) { ++topChanges; });
    auto* second = manager->Show<OtherScreen>(DisplayMode::Screen);
    ASSERT_NE(second, nullptr);
    // The old screen leaves the stack at once, although its object lives on until the fade ends.
    // That is why IsClosing can still be asked here.
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_EQ(manager->GetStackLast(), second);
    EXPECT_TRUE(first->IsClosing());
    EXPECT_EQ(topChanges, 1);  // the push; the close reports when its fade ends
    Frames(kSettle);
    EXPECT_EQ(topChanges, 2);
    EXPECT_EQ(manager->TryGet<TestScreen>(), nullptr);
}

TEST_F(GuiTest, ScreenIsSlottedBelowAPersistentWindowWithoutATopChange) {
    auto* bar = manager->Show<TestBar>(DisplayMode::Persistent);
    int topChanges = 0;
    manager->TopChanged().AddListener([&](Controllers::GuiControllerBase*) { ++topChanges; });
    auto* screen = manager->Show<TestScreen>(DisplayMode::Screen);
    // The top is the last stack entry. It is still the bar, as the screen went in at the front.
    EXPECT_EQ(topChanges, 0);
    EXPECT_EQ(manager->GetStackLast(), bar);
    EXPECT_EQ(manager->Stack().front().Controller.Get(), screen);
    // A lower sibling index is drawn earlier, so the drawing order has to agree with the stack
    // order.
    EXPECT_LT(screen->transform()->GetSiblingIndex(), bar->transform()->GetSiblingIndex());
}

TEST_F(GuiTest, TwoDialogsStackAboveEachOtherWithTheBlockerDirectlyBelowTheTop) {
    const int s = manager->StaticSortingOrder();
    auto* first = manager->Show<TestDialog>(DisplayMode::Dialog);
    auto* second = manager->Show<OtherDialog>(DisplayMode::Dialog);
    // Dialogs are two sorting steps apart, which leaves a free number under each for the blocker:
    // s + 3 below the second, s + 1 once the first is on top again.
    EXPECT_EQ(SortingOf(first), s + 2);
    EXPECT_EQ(SortingOf(second), s + 4);
    EXPECT_EQ(ModalSorting(), s + 3);
    EXPECT_FALSE(first->IsHidden());
    // The hierarchy has to match as well: the blocker is the sibling immediately before the top
    // dialog.
    EXPECT_EQ(manager->ModalObject()->transform()->GetSiblingIndex() + 1, second->transform()->GetSiblingIndex());
    manager->Close(second, true);
    Frames(kSettle);
    EXPECT_EQ(ModalSorting(), s + 1);
    manager->Close(first, true);
    Frames(kSettle);
    // The blocker lives only as long as some dialog needs it.
    EXPECT_EQ(manager->ModalObject(), nullptr);
}

// What a second dialog does to a first one, per mode.
struct ModeCase {
    DisplayMode mode;
    // Read right after the second dialog opens, before a frame passes. A dialog being closed
    // counts as hidden too, hence true in both columns for DialogCloseOthers.
    bool firstHidden;
    bool firstClosed;
};

class GuiModeTest : public GuiTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GuiModeTest, SecondDialogTreatsTheFirstByItsMode) {
    const ModeCase c = GetParam();
    auto* screen = manager->Show<TestScreen>(DisplayMode::Screen);
    auto* first = manager->Show<TestDialog>(DisplayMode::Dialog);
    // Lets the first dialog finish its fade, so the second one meets a settled window.
    Frames(kSettle);
    auto* second = manager->Show<OtherDialog>(c.mode);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->IsHidden(), c.firstHidden);
    // Lookups skip a window that is closing, so this is already null while the fade still runs.
    EXPECT_EQ(manager->TryGet<TestDialog>() == nullptr, c.firstClosed);
    EXPECT_EQ(screen->IsHidden(), c.mode == DisplayMode::DialogHideScreen);
    if (c.mode == DisplayMode::DialogCloseOthers) {
        // With the first dialog gone from the stack, the second takes the place a lone dialog has,
        // not s + 4.
        EXPECT_EQ(SortingOf(second), manager->StaticSortingOrder() + 2);
    }
    EXPECT_NE(manager->ModalObject(), nullptr);

    // Closing the second reveals what it hid; the last dialog takes the blocker with it.
    manager->Close(second, true);
    Frames(kSettle);
    // The first dialog may be touched only where it was not closed; otherwise its object is gone
    // by now.
    if (!c.firstClosed) {
        EXPECT_FALSE(first->IsHidden());
    }
    if (c.firstClosed) {
        // Here the second was the last dialog, so the blocker goes and the screen must be visible.
        EXPECT_EQ(manager->ModalObject(), nullptr);
        EXPECT_FALSE(screen->IsHidden());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialogMode, GuiModeTest,
                         ::testing::Values(ModeCase{DisplayMode::Dialog, false, false},
                                           ModeCase{DisplayMode::DialogAddFront, true, false},
                                           ModeCase{DisplayMode::DialogHideScreen, true, false},
                                           ModeCase{DisplayMode::DialogCloseOthers, true, true}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return std::string(Controllers::DisplayModeName(info.param.mode));
                         });

TEST_F(GuiTest, LastDialogClosingRevealsTheScreenItHid) {
    auto* screen = manager->Show<TestScreen>(DisplayMode::Screen);
    auto* dialog = manager->Show<TestDialog>(DisplayMode::DialogHideScreen);
    EXPECT_TRUE(screen->IsHidden());
    // A hidden window is parked far to the side, at x = 5000, and comes back to 0 when revealed.
    EXPECT_EQ(static_cast<Engine::RectTransform*>(screen->transform())->anchoredPosition().x, 5000.0f);
    dialog->Close();
    Frames(kSettle);
    EXPECT_FALSE(screen->IsHidden());
    EXPECT_EQ(static_cast<Engine::RectTransform*>(screen->transform())->anchoredPosition(), Engine::Vector2(0.0f));
    EXPECT_EQ(manager->ModalObject(), nullptr);
}

TEST_F(GuiTest, BlockerClickClosesTheTopDialogUnlessItIsModal) {
    auto* dialog = manager->Show<TestDialog>(DisplayMode::Dialog);
    dialog->SetIsModal(true);
    auto* modal = manager->ModalObject()->GetComponent<Manager::Modal>();
    modal->OnClicked();
    // A close started by mistake would need its fade to end before the lookup could be trusted, so
    // the wait matters even when nothing should happen.
    Frames(kSettle);
    EXPECT_EQ(manager->TryGet<TestDialog>(), dialog);
    dialog->SetIsModal(false);
    // The same blocker object is clicked again: it outlives the refused click and follows the
    // dialog's current setting.
    modal->OnClicked();
    Frames(kSettle);
    EXPECT_EQ(manager->TryGet<TestDialog>(), nullptr);
}

TEST_F(GuiTest, MissingTemplateIsReportedAndShowsNothing) {
    Engine::Testing::LogCapture log;
    // A class with no template. The resource path is built from its name, as the message below
    // shows.
    class Unknown : public Controllers::GuiController {};
    EXPECT_EQ(manager->Show(Factory::GuiType::Of<Unknown>(), DisplayMode::Dialog), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't get resource Gui/Unknown"));
    // The failure must leave nothing behind: no stack entry, and no blocker over an empty screen.
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(manager->ModalObject(), nullptr);
}

TEST_F(GuiTest, TemplateErrorsNameTheFileAndTheField) {
    Engine::Testing::LogCapture log;
    const auto* made = Templates::GuiTemplateReader::Build(
        "Gui/Broken", R"({"children": [{"name": "A", "rect": {"size": [1]}}]})", "content/Gui/Broken.json");
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(log.Contains("content/Gui/Broken.json: children[0].rect.size: expected [x, y]"));
}

TEST_F(GuiTest, ClosingAWindowNotInTheStackWarns) {
    auto* dialog = manager->Show<TestDialog>(DisplayMode::Dialog);
    // Closing with false skips the fade and removes the window from the stack at once, so the
    // second call no longer finds it. The capture starts in between and sees the second call
    // alone.
    manager->Close(dialog, false);
    Engine::Testing::LogCapture log;
    manager->Close(dialog, false);
    EXPECT_TRUE(log.Contains("It's not in the GUI stack"));
}

TEST_F(GuiTest, OpenedListKeepsTheTenNewestNames) {
    // Before any window has been shown there is no list at all, not an empty one.
    EXPECT_EQ(manager->LastOpenedGui(), "");
    EXPECT_EQ(manager->OpenedGui(), nullptr);
    // Ten bars and one dialog make eleven openings, one more than the list holds, so the oldest
    // name drops out and the dialog's is last.
    for (int i = 0; i < 10; ++i) manager->Show<TestBar>(DisplayMode::Persistent);
    manager->Show<TestDialog>(DisplayMode::Dialog);
    ASSERT_NE(manager->OpenedGui(), nullptr);
    EXPECT_EQ(manager->OpenedGui()->size(), 10u);
    EXPECT_EQ(manager->LastOpenedGui(), "TestDialog");
}

TEST_F(GuiTest, TryGetOrCreateShowsOneWindow) {
    auto* first = manager->TryGetOrCreate<TestDialog>(DisplayMode::Dialog);
    auto* again = manager->TryGetOrCreate<TestDialog>(DisplayMode::Dialog);
    // The second call finds the window made by the first and adds nothing to the stack.
    EXPECT_EQ(first, again);
    EXPECT_EQ(StackSize(), 1u);
}

TEST_F(GuiTest, WaitingTryGetCallsBackOnTheFrameTheWindowArrives) {
    TestDialog* found = nullptr;
    // With true the lookup keeps waiting instead of reporting a missing window, so the callback
    // stays silent for these three frames.
    manager->TryGet<TestDialog>([&](TestDialog* d) { found = d; }, true);
    Frames(3);
    EXPECT_EQ(found, nullptr);
    auto* dialog = manager->Show<TestDialog>(DisplayMode::Dialog);
    Frames(1);
    EXPECT_EQ(found, dialog);
}

TEST_F(GuiTest, WaitingTryGetGivesUpAfterItsTimeout) {
    Engine::Testing::LogCapture log;
    bool called = false;
    manager->TryGet<TestDialog>([&](TestDialog*) { called = true; }, true, 0.25f);
    Frames(32);  // half a second
    EXPECT_TRUE(log.Contains("Gave up waiting for TestDialog"));
    // The window arrives after the 0.25 seconds have run out. The abandoned request must not wake
    // up for it.
    manager->Show<TestDialog>(DisplayMode::Dialog);
    Frames(2);
    EXPECT_FALSE(called);
}

TEST_F(GuiTest, BackKeyClosesFromTheTopDown) {
    manager->Show<TestScreen>(DisplayMode::Screen);
    manager->Show<TestDialog>(DisplayMode::Dialog);
    manager->Show<OtherDialog>(DisplayMode::Dialog);
    PressBackKey();
    // The closing dialog is given time to go before the next press, so each press is judged
    // separately.
    Frames(kSettle);
    EXPECT_EQ(manager->TryGet<OtherDialog>(), nullptr);
    EXPECT_NE(manager->TryGet<TestDialog>(), nullptr);
    PressBackKey();
    Frames(kSettle);
    EXPECT_EQ(manager->TryGet<TestDialog>(), nullptr);
    PressBackKey();  // a screen answers false: nobody cares, it stays
    Frames(kSettle);
    EXPECT_NE(manager->TryGet<TestScreen>(), nullptr);
}

TEST_F(GuiTest, BackKeyIsSubscribedOnceAcrossReEnabling) {
    manager->Show<TestDialog>(DisplayMode::Dialog);
    manager->Show<OtherDialog>(DisplayMode::Dialog);
    // Subscribing again on enabling without having unsubscribed would handle one press twice and
    // close both dialogs, leaving 0 in the stack.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    PressBackKey();
    Frames(kSettle);
    EXPECT_EQ(StackSize(), 1u);  // one press, one dialog
}

TEST_F(GuiTest, BackKeyProcessingSwitchKeepsTheHighestPriority) {
    manager->DisableBackButtonProcessing(true, 5);
    // A request of priority 3 cannot undo one of priority 5, so processing stays off.
    manager->DisableBackButtonProcessing(false, 3);
    EXPECT_TRUE(manager->GetBackButtonListener()->DisableProcessing);
    // The call without a priority does take effect, so its default ranks no lower than 5.
    manager->DisableBackButtonProcessing(false);
    EXPECT_FALSE(manager->GetBackButtonListener()->DisableProcessing);
}

TEST_F(GuiTest, ContractPublishesTheManagerInTheContainer) {
    // Code that knows only the contract reaches the manager through the shared container, so it
    // must hold this very instance.
    auto contract = Quillon::Common::Modules::All.Resolve<Manager::CGUI>();
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(contract->GuiManager.value(), manager);
}

TEST_F(GuiTest, KeptWindowIsReusedAndToldItIsSpawnedAgain) {
    struct Probe : Engine::Behaviour, GuiPool::IPoolable {
        Probe() = default;
        Probe(const Probe&) = default;
        int spawns = 0, unspawns = 0;
        void OnSpawn() override { ++spawns; }
        void OnUnspawn() override { ++unspawns; }
    };
    Templates::GuiComponentTypes::Register<Probe>("Probe");
    Templates::GuiTemplateReader::Build(
        "Gui/TestDialog", R"({"components": [{"class": "TestDialog", "keepWhenClosed": true}, {"class": "Probe"}]})",
        "test");
    auto* first = manager->Show<TestDialog>(DisplayMode::Dialog);
    manager->Close(first, false);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    auto* second = manager->Show<TestDialog>(DisplayMode::Dialog);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->GetComponent<Probe>()->spawns, 1);
    EXPECT_EQ(second->GetComponent<Probe>()->unspawns, 1);
}

TEST_F(GuiTest, CloseAllExceptKeepsTheListedClassesAndDropsTheBlocker) {
    manager->Show<TestBar>(DisplayMode::Persistent);
    manager->Show<TestDialog>(DisplayMode::Dialog);
    // The listed classes stay open. The dialog is not among them, and as the last dialog it takes
    // the blocker with it.
    manager->ImmediatelyCloseAllExcept({Factory::GuiType::Of<TestBar>()});
    Frames(1);
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_NE(manager->TryGet<TestBar>(), nullptr);
    EXPECT_EQ(manager->ModalObject(), nullptr);
}

}  // namespace Brimlow::Gui::Testing
