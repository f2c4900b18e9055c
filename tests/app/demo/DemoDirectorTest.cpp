/*
 * Drives the demo with scripted touches and checks the scene's answer, both for taps on a figure
 * and for taps on the interface. A touch is queued for the coming frame, so its effect can be read
 * only after frames have been stepped; a few checks call the director directly and skip that path.
 * The tap tests follow one figure from running to ragdoll and back to its feet. The interface
 * tests use the default scene and compare each control's label with the state behind it.
 */
#include "DemoTestSupport.h"
#include "RenderedFrame.h"
#include "app/demo/DemoPalette.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"

namespace Rooftop::Demo::Testing {
namespace {

using namespace Engine;

// One figure, so that a tap on it cannot meet another one in front.
class DemoTapTest : public DemoTest {
protected:
    // DemoTest::SetUp asks for these options before it builds the scene, so the override is enough
    // to get the single figure.
    DemoOptions options() const override {
        DemoOptions o;
        o.figureCount = 1;
        return o;
    }
    DemoFigure& figure() { return *demo.figures.front(); }
    // World position of the hips, which have a rigidbody of their own and so show where a blast
    // throws the body.
    Vector3 HipsPosition() { return figure().transform()->Find("Hips")->position(); }
};

TEST_F(DemoTapTest, ATapOnAFigureBlastsItIntoARagdollWithSparksAndASound) {
    Frames(16);  // running by now
    const Vector3 before = HipsPosition();
    // Only one frame is stepped, so the speeds and the sparks are read right after the hit, before
    // the limbs slow down.
    TapAt(ChestOnScreen(figure()), 1);

    ASSERT_TRUE(figure().isRagdoll());
    EXPECT_FALSE(figure().agent()->enabled());
    EXPECT_FALSE(figure().animator()->enabled());
    // The fastest limb decides, since a blast need not push every limb equally hard.
    float fastest = 0.0f;
    for (const Ref<Rigidbody>& limb : figure().limbs()) {
        EXPECT_FALSE(limb->isKinematic());
        fastest = std::max(fastest, glm::length(limb->velocity()));
    }
    EXPECT_GT(fastest, 3.0f);  // thrown, not just dropped
    ParticleSystem* sparks = demo.blast->particles();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_GT(sparks->particleCount(), 0);
    EXPECT_GT(LastFrameStats().particles, 0);                                     // and in view
    EXPECT_LT(glm::distance(demo.blast->transform()->position(), before), 2.0f);  // at the hit point
    EXPECT_TRUE(demo.blast->sound()->isPlaying());
    EXPECT_EQ(demo.blast->sound()->outputAudioMixerGroup()->name(), "Effects");

    Frames(32);
    EXPECT_GT(glm::distance(HipsPosition(), before), 0.5f);
    // TapAt on the director returns the figure it blasted, so null means that the tap had no
    // effect on the ragdoll.
    EXPECT_EQ(demo.director->TapAt(ChestOnScreen(figure())), nullptr);  // a ragdoll is not blasted again
}

TEST_F(DemoTapTest, ARagdollHoldsTogetherComesToRestAndStandsUpAgainOnARoof) {
    Frames(16);
    // Goes straight to the director: the figure is a ragdoll as soon as the call returns, and the
    // loop below sees the fall from its first frame.
    ASSERT_EQ(demo.director->TapAt(ChestOnScreen(figure())), &figure());
    // Each limb stays on its joint while the body flies and falls (joints at the rig's offsets).
    Transform* hips = figure().transform()->Find("Hips");
    Transform* leg = hips->Find("LegL");
    Transform* shin = leg->Find("ShinL");
    Transform* spine = hips->Find("Spine");
    // Checked frame by frame, because a joint that stretches for a moment and snaps back would
    // look fine at the end. TransformPoint carries the joint's offset along with the limb's
    // rotation: the spine sits 0.1 above the hips and the shin 0.45 below the thigh.
    for (int frame = 0; frame < 160; ++frame) {
        Frames(1);
        ASSERT_LT(glm::distance(hips->TransformPoint({0, 0.1f, 0}), spine->position()), 0.05f) << frame;
        ASSERT_LT(glm::distance(leg->TransformPoint({0, -0.45f, 0}), shin->position()), 0.05f) << frame;
    }
    ASSERT_TRUE(figure().isRagdoll());
    EXPECT_LT(glm::length(hips->GetComponent<Rigidbody>()->velocity()), 0.5f);  // lying still
    EXPECT_GT(hips->position().y, 0.0f);  // on a roof or the catch plane, not through it

    // The moment of standing up is not fixed; it may come in any of the next 256 frames, after the
    // 160 already run.
    ASSERT_TRUE(RunUntil([&] { return !figure().isRagdoll(); }, 256));
    EXPECT_TRUE(figure().agent()->enabled());
    EXPECT_TRUE(figure().agent()->isOnNavMesh());
    EXPECT_TRUE(figure().animator()->enabled());
    for (const Ref<Rigidbody>& limb : figure().limbs()) EXPECT_TRUE(limb->isKinematic());
    const Vector3 standing = figure().transform()->position();
    const int roof = demo.rooftops->RoofUnder(standing);
    // Has to stop the test here: a negative index, meaning no roof below, would turn into a huge
    // one in the cast that follows.
    ASSERT_GE(roof, 0);
    EXPECT_NEAR(standing.y, demo.rooftops->roofs[static_cast<std::size_t>(roof)].center.y, 0.01f);
    EXPECT_NEAR(hips->position().y - standing.y, 0.95f, 0.1f);  // the rig's pose again, feet down
    // Being enabled and on the mesh does not prove that the agent moves, so it must also cover
    // more than one unit in 64 frames.
    Frames(64);
    EXPECT_GT(glm::distance(figure().transform()->position(), standing), 1.0f);  // running on
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(DemoTapTest, TapsBesideAFigureOrOnTheInterfaceBlastNothing) {
    Frames(16);
    // Below the title panel, whose lower edge is at 1740, and far above the button, since y counts
    // upwards.
    TapAt({100.0f, 1600.0f});           // sky
    TapAt(demo.buttonRect().center());  // the button, even if a figure stood behind it
    TapAt(demo.labelPanelRect().center());
    EXPECT_FALSE(figure().isRagdoll());
    EXPECT_FALSE(demo.blast->particles()->isPlaying());
}

class DemoHudTest : public DemoTest {
protected:
    // Taps the middle of a control and steps three frames, so the press and the release are over
    // before the caller looks at the result.
    void TapOn(const Component* control) { TapAt(ScreenRectOf(control).center()); }
};

TEST_F(DemoHudTest, TheButtonCountsItsClicksInItsLabel) {
    EXPECT_EQ(demo.hud.buttonLabel->text(), "Clicks: 0");
    for (int i = 0; i < 3; ++i) TapOn(demo.hud.button.Get());
    EXPECT_EQ(demo.clickCount(), 3);
    EXPECT_EQ(demo.hud.buttonLabel->text(), "Clicks: 3");
}

TEST_F(DemoHudTest, TheToggleFreezesTheWorldAndLetsItRunAgain) {
    Frames(16);
    EXPECT_EQ(demo.hud.toggleLabel->text(), "Running");
    TapOn(demo.hud.toggle.Get());
    EXPECT_FALSE(demo.hud.toggle->isOn());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(demo.hud.toggleLabel->text(), "Paused");
    const Vector3 frozen = demo.figures.front()->transform()->position();
    Frames(32);
    // Compared exactly: with a time scale of 0 even the smallest drift is a failure. Input still
    // has to work while frozen, or the next tap could not start the world again.
    EXPECT_EQ(demo.figures.front()->transform()->position(), frozen);

    TapOn(demo.hud.toggle.Get());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(demo.hud.toggleLabel->text(), "Running");
    Frames(32);
    EXPECT_NE(demo.figures.front()->transform()->position(), frozen);
}

TEST_F(DemoHudTest, TheSliderSetsTheFiguresSpeedAndTheirRunCycle) {
    const Rect track = ScreenRectOf(demo.hud.slider.Get());
    TapAt({track.x + track.width * 0.8f, track.center().y});
    // A tap at 80% of the track's width maps linearly to 80% of the way from the lowest speed to
    // the highest.
    const float expected = DemoDirector::kMinSpeed + (DemoDirector::kMaxSpeed - DemoDirector::kMinSpeed) * 0.8f;
    EXPECT_NEAR(demo.director->figureSpeed(), expected, 1e-3f);
    for (const Ref<DemoFigure>& figure : demo.figures) {
        EXPECT_NEAR(figure->agent()->speed(), expected, 1e-3f);
        // The run cycle's rate follows the ground speed: at the authored run speed it plays at 1,
        // at twice that speed at 2.
        EXPECT_NEAR(figure->animator()->speed, expected / DemoFigure::kAuthoredRunSpeed, 1e-3f);
    }
    EXPECT_EQ(demo.hud.speedLabel->text(), "Speed: 4.9 units/s");
    // The slider cannot ask for more than its range, so the upper limit is tested through the
    // setter.
    demo.director->SetFigureSpeed(100.0f);
    EXPECT_EQ(demo.director->figureSpeed(), DemoDirector::kMaxSpeed);
}

TEST_F(DemoHudTest, PanelAndButtonAreSolidAndWhereTheLayoutSays) {
    Frames(1);
    EXPECT_EQ(demo.labelPanelRect(), (Rect{40, 1740, 1000, 140}));
    EXPECT_EQ(demo.buttonRect(), (Rect{40, 200, 480, 160}));
    EXPECT_EQ(demo.hud.labelPanel->color(), Palette::kLabelPanel);
    EXPECT_EQ(demo.hud.button->targetGraphic()->color(), Palette::kButton);
    // The canvas scales with the screen's width.
    Screen::SetResolution(540, 960);
    Frames(1);
    // Half the screen width halves every edge: {40, 200, 480, 160} becomes {20, 100, 240, 80}.
    EXPECT_EQ(demo.buttonRect(), (Rect{20, 100, 240, 80}));
}

}  // namespace
}  // namespace Rooftop::Demo::Testing
