// Window animations on real time, full-screen fades, stepped clips, effects by owner, and the
// static canvas's tracking of window state machines.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "gui/transitions/GentleAnimation.h"
#include "gui/transitions/GuiEffect.h"
#include "tests/gui/framework/GuiTestSupport.h"

namespace Brimlow::Gui::Testing {

using Controllers::DisplayMode;

TEST_F(GuiTest, CrossFadeOpensInAQuarterSecondOfRealTime) {
    auto* dialog = manager->Show<TestDialog>(DisplayMode::Dialog);
    EXPECT_EQ(dialog->AlphaGroup()->alpha(), 0.0f);
    // 15 frames are 0.234 s, just under the quarter second; three more make 0.281 s and the dialog
    // counts as opened.
    Frames(15);  // 0.234 s
    EXPECT_FALSE(dialog->IsDialogOpened());
    Frames(3);
    EXPECT_TRUE(dialog->IsDialogOpened());
    EXPECT_EQ(dialog->AlphaGroup()->alpha(), 1.0f);
}

TEST_F(GuiTest, AnimatedCloseEndsAndTakesTheBlockerAtTimeScaleZero) {
    auto* dialog = manager->Show<TestDialog>(DisplayMode::Dialog);
    // 0.3125 s lets the opening fade finish first, so the close starts from a fully open dialog.
    Frames(20);
    Engine::Time::SetTimeScale(0.0f);
    dialog->Close();
    Frames(20);
    EXPECT_EQ(manager->ModalObject(), nullptr);
    EXPECT_EQ(manager->TryGet<TestDialog>(), nullptr);
}

TEST_F(GuiTest, StateMachineCloseWaitEndsAtTimeScaleZero) {
    // Registers over the cross-fade template from SetUp, and has to happen before Show reads it.
    RegisterWindow("TestDialog", "\"StateMachine\"");
    auto* dialog = manager->Show<TestDialog>(DisplayMode::Dialog);
    Frames(2);  // no "open" clip: a zero-length wait
    EXPECT_TRUE(dialog->IsDialogOpened());
    Engine::Time::SetTimeScale(0.0f);
    dialog->Close();
    Frames(2);
    EXPECT_EQ(manager->ModalObject(), nullptr);
}

// Fading out drives the overlay's alpha to 1 and fading in drives it to 0. With blocking turned
// on, the overlay also catches raycasts while it is up and lets go once the fade-in ends.
TEST_F(GuiTest, FullScreenFadesRunAtTimeScaleZeroAndALaterFadeReplacesTheFirst) {
    Engine::Time::SetTimeScale(0.0f);
    Engine::CanvasGroup* fade = root.StaticCanvas->FadeCanvasGroup();
    manager->Contract()->IsFadeEffectBlocking.SetValue(true);
    manager->Contract()->DoFadeOut.Execute(0.5f);
    Frames(40);
    EXPECT_EQ(fade->alpha(), 1.0f);
    EXPECT_TRUE(fade->blocksRaycasts);
    manager->Contract()->DoFadeIn.Execute(2.0f);
    Frames(8);
    manager->Contract()->DoFadeIn.Execute(0.25f);  // stops the slow one
    // 24 frames are 0.375 s, enough for the 0.25 s fade. The 2 s fade would be only a quarter done
    // by now, so had it still been writing the alpha, it would not be 0.
    Frames(24);
    EXPECT_EQ(fade->alpha(), 0.0f);
    EXPECT_FALSE(fade->blocksRaycasts);
}

TEST_F(GuiTest, FadeWithoutAFadeGroupIsReported) {
    // Emptied on the live canvas to reach the branch that logs instead of fading.
    root.StaticCanvas->fadeCanvasGroup.Reset();
    Engine::Testing::LogCapture log;
    manager->DoFadeOut(0.5f);
    EXPECT_TRUE(log.Contains("No fade canvas group attached"));
}

class GentleAnimationTest : public GuiTest {
protected:
    // The clip is added before GentleAnimation, so the component finds a player that already holds
    // "open". Stepping uses 30 frames per second of clip length.
    Transitions::GentleAnimation* Make(float clipSeconds) {
        auto* object = Engine::GameObject::Create("Clip");
        auto* player = object->AddComponent<Engine::Animation>();
        player->AddClip(std::make_shared<Engine::AnimationClip>("open", clipSeconds, false), "open");
        return object->AddComponent<Transitions::GentleAnimation>();
    }
};

TEST_F(GentleAnimationTest, OneSecondClipHasThirtyFramesAndFinishesOnTheThirtyFirstAdvance) {
    auto* gentle = Make(1.0f);
    int finished = 0;
    std::string percentAt;
    gentle->Play("open", [&](const std::string& name) {
        ++finished;
        EXPECT_EQ(name, "open");
    });
    // The callback stores the frame at which it ran: half of 30 frames is 15. The string stays
    // empty if it never fires.
    gentle->SetOnPercentPlayed([&](const std::string&) { percentAt = std::to_string(gentle->CurrentFrame()); }, 0.5f);
    EXPECT_EQ(gentle->FramesCount(), 30);
    Engine::Time::SetTimeScale(0.0f);  // real time: it steps while paused, at most a frame a frame
    // A 1/32 s step is a little shorter than a clip frame of 1/30 s. After 30 steps the end is not
    // yet reached; ten more bring the time to 1.25 s, beyond the 1.033 s needed.
    Frames(30, 1.0 / 32.0);            // 0.94 s: short of 31/30 s
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(percentAt, "15");
    Frames(10, 1.0 / 32.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(GentleAnimationTest, ClipShorterThanOneFrameStillFinishes) {
    auto* gentle = Make(0.01f);
    bool finished = false;
    gentle->Play("open", [&](const std::string&) { finished = true; });
    // 0.01 s at 30 frames per second is 0.3 of a frame, so the count is raised to 1; with zero
    // frames there would be nothing to play through.
    EXPECT_EQ(gentle->FramesCount(), 1);
    Frames(4, 1.0 / 32.0);
    EXPECT_TRUE(finished);
}

// Requests are kept per owner and the look is worked out from those still standing. Both together
// show the desaturating material over the object's own colour; without a, b's grey of 0.5 appears;
// without either, the original colour returns.
TEST_F(GuiTest, EffectsByTwoOwnersUndoExactlyWhatEachAsked) {
    auto* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Badge", root.StaticCanvas->transform());
    auto* image = object->AddComponent<Engine::Image>();
    const Engine::Color own{0.9f, 0.2f, 0.1f, 1.0f};
    image->SetColor(own);
    int a = 0, b = 0;
    Transitions::GuiEffect::Desaturate(object, &a, false);
    Transitions::GuiEffect::GrayEffect(object, &b);
    EXPECT_NE(image->material(), nullptr);  // desaturated wins over grey
    EXPECT_EQ(image->color(), own);
    Transitions::GuiEffect::Reset(object, &a);
    EXPECT_EQ(image->color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    Transitions::GuiEffect::Reset(object, &b);
    EXPECT_EQ(image->color(), own);
    EXPECT_EQ(image->material(), nullptr);
    // The state component is gone a frame after the last owner resets, so an object without
    // effects carries no leftover.
    Frames(1);
    EXPECT_EQ(object->GetComponent<Transitions::GuiEffectState>(), nullptr);
}

TEST_F(GuiTest, CanvasTracksTheNewWindowAfterACloseAndAnOpenInOneFrame) {
    // A window whose "Open" state plays blocks the canvas; after swapping one window for another
    // in one frame the new window's state must be the one tracked.
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    for (const char* name : {"Open", "Close"}) {
        Engine::AnimatorState state;
        state.name = name;
        state.nameHash = Engine::Animator::StringToHash(name);
        // The full path is the layer's name, a dot and the state's name, so the prefix has to
        // match layer.name above.
        state.fullPathHash = Engine::Animator::StringToHash(std::string("Base Layer.") + name);
        state.length = 1.0f;
        layer.states.push_back(state);
    }
    controller->layers.push_back(layer);
    auto* first = manager->Show<TestScreen>(DisplayMode::Screen);
    Frames(3);
    manager->Close(first, false);
    // No frame runs between the close and this call, so the canvas sees both changes at once. The
    // window count is the same as before, and a check on the count alone would miss the swap.
    auto* second = manager->Show<OtherScreen>(DisplayMode::Screen);
    second->gameObject()->AddComponent<Engine::Animator>()->SetController(controller);
    Frames(2);  // the rebuild frame, then a frame that reads the states
    // The test gives an animator to the second window and none to the first. Had the canvas kept
    // tracking the first, no playing "Open" state would be found and the group would still be
    // interactable.
    EXPECT_FALSE(root.StaticCanvas->GetComponent<Engine::CanvasGroup>()->interactable);
}

}  // namespace Brimlow::Gui::Testing
