// On-screen messages through the manager, the connection indicator and its icon, and tabs.

#include "gui/messages/ScreenMessage.h"
#include "gui/tabs/DialogTabsManager.h"
#include "gui/tabs/NamedActions.h"
#include "tests/gui/framework/GuiTestSupport.h"

namespace Brimlow::Gui::Testing {

using Messages::ScreenMessage;

class MessagesTest : public GuiTest {
protected:
    // Looked up afresh on each call; the helpers below dereference it, so they need a message or
    // connection call to have come first.
    ScreenMessage* Window() { return manager->TryGet<ScreenMessage>(); }
    // Elements in child order, which the tests rely on as order of arrival: index 0 is the oldest.
    // Elements that are fading out are still children and are included, so this can be longer than
    // the number of messages that are staying.
    std::vector<Messages::MessageElement*> Live() {
        std::vector<Messages::MessageElement*> out;
        for (Engine::Transform* child : Window()->_layoutRoot->children())
            out.push_back(child->gameObject()->GetComponent<Messages::MessageElement>());
        return out;
    }
    int CountNotHiding() {
        int n = 0;
        // Adds 1 for each element not yet asked to go, since the bool converts to 0 or 1.
        for (auto* m : Live()) n += !m->IsHiding();
        return n;
    }
};

TEST_F(MessagesTest, SixthMessageAsksTheFirstToGoAndTheSeventhTheFirstTwo) {
    for (int i = 0; i < 6; ++i) manager->ShowMessage("message " + std::to_string(i));
    ASSERT_NE(Window(), nullptr);
    // No frame has run yet, so the request to hide comes from the ShowMessage call itself. Five
    // messages may stay; the sixth pushes out only the oldest.
    EXPECT_TRUE(Live()[0]->IsHiding());
    EXPECT_FALSE(Live()[1]->IsHiding());
    manager->ShowMessage("message 6");
    EXPECT_TRUE(Live()[1]->IsHiding());
    Frames(16);  // the quick fades end
    // Seven were shown and two were asked to go, which leaves five once the 16 frames (0.25 s)
    // have removed the faded ones.
    EXPECT_EQ(Window()->_layoutRoot->childCount(), 5);
}

TEST_F(MessagesTest, MessageShownWhilePausedFadesAfterItsRealTime) {
    // Paused before the alert is shown, so its whole life has to run on real time.
    Engine::Time::SetTimeScale(0.0f);
    manager->ShowAlert("paused");
    // 188 frames are 2.9375 s, just short of the 3 s timeout.
    Frames(64 * 3 - 4);
    EXPECT_EQ(CountNotHiding(), 1);
    // 228 frames in all, or 3.5625 s, which leaves a little over half a second for the fade after
    // the timeout.
    Frames(8 + 32);  // past 3 s, and the fade-out
    EXPECT_EQ(Window()->_layoutRoot->childCount(), 0);
}

TEST_F(MessagesTest, AtQualityZeroMessagesNeitherSlideNorFadeAndGoAtTheirTimeout) {
    // Set before the message is shown, since its entry is what must not animate.
    Engine::QualitySettings::SetQualityLevel(0);
    manager->ShowMessage("plain");
    // Taken before any frame runs: a slide would start away from the resting place and have moved
    // by the check four frames later.
    const Engine::Vector2 rest = Window()->_layoutRoot->anchoredPosition();
    EXPECT_EQ(Live()[0]->GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
    Frames(4);
    EXPECT_EQ(Window()->_layoutRoot->anchoredPosition(), rest);
    // 196 frames in all, or 3.0625 s. Only 1/16 s remains after the timeout, too little for the
    // fade the paused test allows for.
    Frames(64 * 3);
    EXPECT_EQ(Window()->_layoutRoot->childCount(), 0);
}

TEST_F(MessagesTest, DelayedWarningShowsYellowAfterItsGameTime) {
    manager->ShowWarning("later", 2.0f);
    // Shown at once because its delay is zero, so it takes index 0 although it was requested
    // second.
    manager->ShowWarning("now", 0.0f);
    EXPECT_EQ(Window()->_layoutRoot->childCount(), 1);
    // 129 frames are just over 2 s: the delay and one frame more. The first warning is still
    // inside its own 3 s, so both are present.
    Frames(64 * 2 + 1);
    ASSERT_EQ(Window()->_layoutRoot->childCount(), 2);
    EXPECT_EQ(Live()[1]->_messageText->color(), ScreenMessage::kYellow);
}

TEST_F(MessagesTest, ConnectionIndicatorStaysWhileAnyCallerHoldsItAndKeepsPendingWarnings) {
    manager->ShowWarning("pending", 1.0f);
    manager->ShowConnection(true, "Connecting");
    // Two holds with the same text count as two, so the single release that follows leaves the
    // indicator up.
    manager->ShowConnection(true, "Connecting");
    manager->ShowConnection(false, "Connecting");
    Frames(20);
    // Kept across the hiding below: the element is deactivated, not destroyed, so the pointer
    // stays usable.
    auto* element = Window()->_connectionElement.Get();
    EXPECT_TRUE(element->gameObject()->activeSelf());
    manager->ShowConnection(false, "Connecting");
    Frames(20);
    EXPECT_FALSE(element->gameObject()->activeSelf());
    // The messages share this window, so hiding the indicator must not fade the window itself
    // while a warning is still to come.
    EXPECT_EQ(Window()->AlphaGroup()->alpha(), 1.0f);
    // 80 frames since the request, or 1.25 s. The indicator was released after 20 frames, well
    // before the warning was due.
    Frames(40);  // past the warning's second
    EXPECT_EQ(Window()->_layoutRoot->childCount(), 1);
}

TEST_F(MessagesTest, AReleaseNobodyHoldsIsIgnoredSoTheNextCallerSeesTheIndicator) {
    // The count stops at zero. If these two releases took it to -2, the hold below would only
    // reach -1 and the indicator would stay hidden.
    manager->ShowConnection(false, "Connecting");
    manager->ShowConnection(false, "Connecting");
    Frames(20);
    EXPECT_EQ(Window()->RetainCount(), 0);
    manager->ShowConnection(true, "Connecting");
    Frames(20);
    EXPECT_TRUE(Window()->_connectionElement->gameObject()->activeSelf());
    EXPECT_EQ(Window()->AlphaGroup()->alpha(), 1.0f);
}

TEST_F(MessagesTest, ConnectingIconTimings) {
    auto* icon = Engine::GameObject::Create("Icon")->AddComponent<Messages::ConnectingIcon>();
    icon->_radioIcon.Reset(Engine::GameObject::Create("Radio")->AddComponent<Engine::CanvasGroup>());
    icon->_radioDelay = 0.5f;
    icon->_radioFadeInTime = 0.5f;
    // The radio icon waits out its delay and then fades in linearly: (0.75 - 0.5) / 0.5 = 0.5,
    // reaching full at 1.0.
    icon->ApplyAt(0.75f);
    EXPECT_FLOAT_EQ(icon->_radioIcon->alpha(), 0.5f);
    icon->ApplyAt(1.0f);
    EXPECT_FLOAT_EQ(icon->_radioIcon->alpha(), 1.0f);
    struct Case {
        float a, alpha;
    };
    // With a fade of 0.25, a full stretch of 0.5 and a period of 2, the wave rises to 1 at 0.25
    // (0.1 / 0.25 = 0.4), holds to 0.75, falls to 0 at 1.0 (at 0.875 it is halfway) and stays dark
    // until the period ends. 2.3 wraps to 0.3, back in the full stretch.
    for (Case c : {Case{0.1f, 0.4f}, Case{0.25f, 1.0f}, Case{0.7f, 1.0f}, Case{0.875f, 0.5f}, Case{1.0f, 0.0f},
                   Case{1.9f, 0.0f}, Case{2.3f, 1.0f}}) {
        EXPECT_FLOAT_EQ(Messages::ConnectingIcon::WaveAlpha(c.a, 0.25f, 0.5f, 2.0f), c.alpha) << "at " << c.a;
    }
}

TEST_F(MessagesTest, BadIconTimingsNeverDivideByZeroOrReadPastTheDelays) {
    auto* icon = Engine::GameObject::Create("Icon")->AddComponent<Messages::ConnectingIcon>();
    icon->_radioIcon.Reset(Engine::GameObject::Create("Radio")->AddComponent<Engine::CanvasGroup>());
    for (int i = 0; i < 3; ++i)
        icon->_waveIcons.emplace_back(Engine::GameObject::Create("Wave")->AddComponent<Engine::CanvasGroup>());
    // Leaves the second and third waves without a delay entry.
    icon->_waveDelays = {0.1f};  // fewer than the waves
    icon->_radioFadeInTime = 0.0f;
    icon->_waveFadeTime = 0.0f;
    icon->_waveFullPeriod = 0.0f;
    // Time 0 matters most: with zero durations an unguarded fade would compute 0 / 0, which is
    // NaN.
    for (float t : {0.0f, 0.2f, 0.5f, 3.0f}) icon->ApplyAt(t);
    for (const auto& wave : icon->_waveIcons) {
        EXPECT_FALSE(std::isnan(wave->alpha()));
        EXPECT_GE(wave->alpha(), 0.0f);
    }
}

// ---- tabs ----

class TabsHost : public Engine::Behaviour {
public:
    TabsHost() = default;
    TabsHost(const TabsHost&) = default;
    // Each callback records its name, so the tests can check both which ones ran and how often.
    void First() { calls.push_back("first"); }
    void Second() { calls.push_back("second"); }
    std::vector<std::string> calls;
};

class TabsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Callback entries name their method by string; these registrations tie the strings to the
        // host's member functions.
        Tabs::NamedActions::Register<TabsHost>("First", &TabsHost::First);
        Tabs::NamedActions::Register<TabsHost>("Second", &TabsHost::Second);
        Engine::GameObject* object = Engine::GameObject::Create("Dialog");
        // Inactive while it is put together, so the components come alive only at the
        // SetActive(true) below, with buttons, views and callbacks already assigned.
        object->SetActive(false);
        host = object->AddComponent<TabsHost>();
        tabs = object->AddComponent<Tabs::DialogTabsManager>();
        // The string serves both as the tab object's name and as the callback's method, so it must
        // match a registered action. The order gives the indices: First is 0, Second is 1.
        for (const char* method : {"First", "Second"}) {
            Engine::GameObject* tabObject =
                Engine::GameObject::CreateWith<Engine::RectTransform>(method, object->transform());
            auto* tab = tabObject->AddComponent<Tabs::DialogTab>();
            tab->_button.Reset(tabObject->AddComponent<Engine::Button>());
            tab->_selectedView.Reset(Engine::GameObject::Create("On", tabObject->transform()));
            Engine::GameObject* off =
                Engine::GameObject::CreateWith<Engine::RectTransform>("Off", tabObject->transform());
            off->AddComponent<Engine::Image>();
            tab->_deselectedView.Reset(off);
            Tabs::TabCallbackEntry entry;
            entry.Tab.Reset(tab);
            entry._callback._target.Reset(host);
            entry._callback._method = method;
            tabs->_tabCallbacks.push_back(entry);
        }
        object->SetActive(true);
    }
    // The index is not checked; a negative one would wrap to a huge value in the cast.
    Tabs::DialogTab* Tab(int i) { return tabs->Tabs()[static_cast<std::size_t>(i)]; }
    TabsHost* host = nullptr;
    Tabs::DialogTabsManager* tabs = nullptr;
};

TEST_F(TabsTest, ClicksMoveTheSelectionAndReselectingCallsNothing) {
    // The initial selection runs the tab's callback too, just as a click does.
    tabs->Init(0);
    EXPECT_EQ(host->calls, std::vector<std::string>{"first"});
    EXPECT_FALSE(Tab(0)->Button()->interactable());
    Tab(1)->Button()->Press();
    EXPECT_EQ(tabs->SelectedTab(), 1);
    EXPECT_TRUE(Tab(1)->Selected());
    EXPECT_FALSE(Tab(0)->Selected());
    EXPECT_TRUE(Tab(0)->Button()->interactable());
    // Called directly because the selected tab's button is not interactable, so a press could not
    // stand in for a second selection.
    tabs->OnTabSelected(Tab(1)->gameObject());
    // One call from Init and one from the press; a third would mean the reselection ran the
    // callback.
    EXPECT_EQ(host->calls.size(), 2u);
}

TEST_F(TabsTest, DisablingTheSelectedTabDeselectsAndGreysIt) {
    tabs->Init(1);
    Tab(1)->SetEnabled(false);
    EXPECT_FALSE(Tab(1)->Selected());
    EXPECT_FALSE(Tab(1)->Button()->interactable());
    // The grey look is applied to the deselected view, the one that shows once the tab has lost
    // its selection.
    EXPECT_NE(Tab(1)->_deselectedView->GetComponent<Transitions::GuiEffectState>(), nullptr);
    Tab(1)->SetEnabled(true);
    // Enabling does not bring the selection back, so the button is free to be pressed again.
    EXPECT_TRUE(Tab(1)->Button()->interactable());
}

TEST_F(TabsTest, BadTabIndexIsReportedAndSelectsNothing) {
    Engine::Testing::LogCapture log;
    // Only 0 and 1 exist, so 7 and -1 try both sides of the range. -1 is also what SelectedTab
    // answers when nothing is selected.
    tabs->Init(7);
    tabs->Init(-1);
    EXPECT_EQ(tabs->SelectedTab(), -1);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(log.Contains("No tab at index 7"));
}

}  // namespace Brimlow::Gui::Testing
