#include <cmath>

#include "gui/carousels/CarouselHorizontalScroller.h"
#include "gui/carousels/CarouselVerticalScroller.h"
#include "gui/carousels/ScrollMath.h"
#include "tests/gui/carousels/CarouselTestSupport.h"

namespace Brimlow::Gui::Carousels {
namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Testing::CarouselTest;

TEST(ScrollMathTest, RubberBandShowsAPullOf100BeyondA400UnitViewAsAbout48) {
    EXPECT_NEAR(RubberDelta(100.0f, 400.0f), 48.35f, 0.05f);
    // The pull is symmetrical: the same distance the other way gives the same result with the sign
    // turned.
    EXPECT_NEAR(RubberDelta(-100.0f, 400.0f), -48.35f, 0.05f);
    // A view of no size gives exactly 0, not a NaN that would spread into the content's position.
    EXPECT_EQ(RubberDelta(100.0f, 0.0f), 0.0f);
}

TEST(ScrollMathTest, CoastingFrom1000UnitsPerSecondKeepsAbout135AfterOneSecondThenStops) {
    float v = 1000.0f;
    // The rate is the share of speed left after a second, so 64 frames of 1/64 second give 1000 *
    // 0.135 = 135.
    for (int frame = 0; frame < 64; ++frame) v = Decelerate(v, 0.135f, 1.0f / 64.0f);
    EXPECT_NEAR(v, 135.0f, 0.5f);
    int frames = 0;
    // Scaling the speed down again and again would leave a tiny remainder, so reaching exactly 0
    // needs a cut-off. The frame limit turns an endless coast into a failure.
    while (v != 0.0f && frames < 10000) {
        v = Decelerate(v, 0.135f, 1.0f / 64.0f);
        ++frames;
    }
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(Decelerate(5.0f, 0.0f, 0.0f), 5.0f) << "no time, no decay, even with a rate of 0";
}

TEST(ScrollMathTest, ElasticSmoothingIsSafeWithNoTimeAndNoSmoothingTime) {
    float v = 0.0f;
    // The velocity is passed by reference and updated by the call. With no time elapsed, both it
    // and the position stay as they were.
    EXPECT_EQ(SmoothDamp(10.0f, 0.0f, v, 0.1f, 0.0f), 10.0f);
    EXPECT_EQ(v, 0.0f);
    float p = SmoothDamp(10.0f, 0.0f, v, 0.0f, 1.0f / 64.0f);
    EXPECT_TRUE(std::isfinite(p) && std::isfinite(v));
    // With no smoothing time the result may land anywhere from the start to the target, but not
    // overshoot either.
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 10.0f);
}

class HorizontalScrollerTest : public CarouselTest {
protected:
    // A 400-unit view over an 800-unit content of two 395-unit items.
    void SetUp() override {
        CarouselTest::SetUp();
        view = MakeView({400, 200});
        AddLine<Engine::HorizontalLayoutGroup>(0, 10);
        for (int k = 0; k < 2; ++k) {
            RectTransform* item = MakeRect("Item", content, Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), {395, 200});
            item->gameObject()->AddComponent<Engine::Image>();
            item->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredWidth(395);
        }
        scroller = MakeScroller<CarouselHorizontalScroller>(view);
        Frames(2);
        // Two items of 395 and one gap of 10 make 800. Later tests rely on this width, which lets
        // the content's left edge go from 0 down to 400 - 800 = -400.
        ASSERT_NEAR(content->rect().width, 800.0f, 0.01f);
        ASSERT_NEAR(CenterOnScreen(content).x, 540.0f - 200.0f + 400.0f, 0.01f) << "starts at the view's left edge";
    }
    float ContentLeft() const { return content->anchoredPosition().x; }  // from the view's left edge
    Vector2 Centre() const { return ViewToScreen(view, {0, 0}); }

    RectTransform* view = nullptr;
    CarouselHorizontalScroller* scroller = nullptr;
};

TEST_F(HorizontalScrollerTest, AnElasticDragPulling100BeyondTheEdgeShowsAbout48) {
    // The drag is left unreleased, because a release would start the return to the edge before the
    // position is read.
    DragBy(scroller, Centre(), {100, 0}, 4, false);
    EXPECT_NEAR(ContentLeft(), 48.35f, 0.1f);
}

TEST_F(HorizontalScrollerTest, ReleasedBeyondTheEdgeTheContentReturnsElastically) {
    DragBy(scroller, Centre(), {100, 0}, 4);
    // An eighth of a second: the content has come back from about 48 to below 40 but has not
    // arrived. The 56 frames further on complete one second.
    Frames(8);
    float early = ContentLeft();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 40.0f);
    Frames(56);
    EXPECT_NEAR(ContentLeft(), 0.0f, 0.5f);
}

TEST_F(HorizontalScrollerTest, ClampedEdgesNeverLetTheContentPast) {
    scroller->SetMovement(MovementType::Clamped);
    DragBy(scroller, Centre(), {150, 0}, 5, false);
    EXPECT_NEAR(ContentLeft(), 0.0f, 1e-3f);
    auto e = Pointer(Centre());
    scroller->OnEndDrag(e);
    // At 5000 units a second the content would cover the 400-unit range within a few frames, so
    // the rest of the loop presses against the far edge. The check in each frame also catches a
    // brief overshoot.
    scroller->SetVelocity({-5000, 0});
    for (int frame = 0; frame < 64; ++frame) {
        Frames(1);
        ASSERT_GE(ContentLeft(), -400.0f - 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(ContentLeft(), -400.0f, 1e-3f);
}

TEST_F(HorizontalScrollerTest, InertiaCarriesAReleaseAndOffStopsAtOnce) {
    // Without edges nothing but the deceleration slows the content, so the speed can be compared
    // with the formula: 1000 falls to 135 in one second.
    scroller->SetMovement(MovementType::Unrestricted);
    scroller->SetVelocity({1000, 0});
    Frames(64);
    EXPECT_NEAR(scroller->Velocity().x, 135.0f, 1.0f);
    EXPECT_GT(ContentLeft(), 300.0f);

    scroller->SetInertia(false);
    scroller->SetVelocity({1000, 0});
    float before = ContentLeft();
    Frames(3);
    // With inertia off a speed that was set is dropped without moving the content at all.
    EXPECT_EQ(scroller->Velocity().x, 0.0f);
    EXPECT_EQ(ContentLeft(), before);
}

TEST_F(HorizontalScrollerTest, FramesOfNoTimeNeverDivideByZero) {
    auto e = Pointer(Centre());
    scroller->OnBeginDrag(e);
    e.position += Vector2(-60, 0);
    scroller->OnDrag(e);
    // The content moved by 60 units while no time passes, the case in which speed taken as
    // distance over time would divide by zero.
    Frames(3, 0.0);
    EXPECT_TRUE(std::isfinite(scroller->Velocity().x));
    scroller->OnEndDrag(e);
    scroller->SetDecelerationRate(0.0f);
    scroller->SetElasticity(0.0f);
    // A rate and an elasticity of 0 are tried first with no time and then with normal frames, as
    // both can upset a formula in their own way.
    Frames(3, 0.0);
    Frames(3);
    EXPECT_TRUE(std::isfinite(scroller->Velocity().x));
    EXPECT_TRUE(std::isfinite(ContentLeft()));
}

TEST_F(HorizontalScrollerTest, RestoringAfterADragThatForgetsTheSavedPositionDoesNothing) {
    // With true, the next drag discards the saved position, so the restore below finds nothing to
    // go back to.
    scroller->SavePosition(true);
    DragBy(scroller, Centre(), {-120, 0}, 4);
    float dragged = ContentLeft();
    scroller->RestorePosition(true);
    EXPECT_EQ(ContentLeft(), dragged);

    // The release may have left some speed. Stopping first keeps the saved position equal to the
    // one in `dragged`.
    scroller->StopMovement();
    // With false the saved position survives the drag, and the restore undoes the 50 units.
    scroller->SavePosition(false);
    DragBy(scroller, Centre(), {-50, 0}, 2);
    scroller->StopMovement();
    scroller->RestorePosition(true);
    EXPECT_EQ(ContentLeft(), dragged);
}

TEST_F(HorizontalScrollerTest, AMouseDragMovesTheContentWithThePointer) {
    // Without inertia the content stays where the release leaves it during the frames after the
    // ten-frame drag.
    scroller->SetInertia(false);
    Vector2 from = Centre();
    script.Drag(NextFrame(), from, from + Vector2(-200, 0), 10, Engine::InputEvent::kMousePointer);
    Frames(14);
    // The drag begins once the pointer passed the threshold; from then on it follows 1:1.
    EXPECT_LT(ContentLeft(), -150.0f);
    EXPECT_GE(ContentLeft(), -200.0f);
}

TEST_F(HorizontalScrollerTest, WithTwoFingersTheFirstDrivesAndTheSecondTakesOverWithoutAJump) {
    scroller->SetInertia(false);
    Vector2 a = Centre() + Vector2(-50, 0), b = Centre() + Vector2(50, 0);
    auto first = Pointer(a, 0), second = Pointer(b, 1);
    scroller->OnBeginDrag(first);
    scroller->OnBeginDrag(second);
    first.position = a + Vector2(-100, 0);
    // The fingers move in opposite directions, so a scroller that added or averaged them would
    // miss -100.
    second.position = b + Vector2(80, 0);
    scroller->OnDrag(first);
    scroller->OnDrag(second);
    EXPECT_NEAR(ContentLeft(), -100.0f, 1e-3f) << "the second finger is ignored while the first drags";
    scroller->OnEndDrag(first);
    // The first event after the takeover sets a new reference point: its 30 pixels are not
    // applied. The next 40 are, which gives -100 - 40 = -140.
    second.position += Vector2(-30, 0);
    scroller->OnDrag(second);
    EXPECT_NEAR(ContentLeft(), -100.0f, 1e-3f) << "taking over does not jump";
    second.position += Vector2(-40, 0);
    scroller->OnDrag(second);
    EXPECT_NEAR(ContentLeft(), -140.0f, 1e-3f);
    scroller->OnEndDrag(second);
    EXPECT_FALSE(scroller->Dragging());
}

TEST_F(HorizontalScrollerTest, ALockedScrollerIgnoresDragsAndTheWheel) {
    scroller->Locked = true;
    DragBy(scroller, Centre(), {-100, 0}, 2);
    auto e = Pointer(Centre());
    e.scrollDelta = {0, 30};
    scroller->OnScroll(e);
    // The comparison is exact because a locked scroller must not move the content even slightly.
    EXPECT_EQ(ContentLeft(), 0.0f);
    scroller->Locked = false;
    scroller->SetMovement(MovementType::Clamped);
    // The wheel turns vertically, yet the content moves sideways by the same 30 units, since y is
    // the larger part of the delta.
    e.scrollDelta = {0, -30};
    scroller->OnScroll(e);
    EXPECT_NEAR(ContentLeft(), -30.0f, 1e-3f) << "the wheel's dominant axis scrolls x";
}

}  // namespace
}  // namespace Brimlow::Gui::Carousels

namespace Brimlow::Gui::Carousels {
namespace {

// A 400-unit-high view over a 1000-unit column, with a scrollbar.
class VerticalScrollerTest : public Testing::CarouselTest {
protected:
    void SetUp() override {
        CarouselTest::SetUp();
        view = MakeView({200, 400});
        AddLine<Engine::VerticalLayoutGroup>(1, 0);
        for (int k = 0; k < 4; ++k) {
            auto* item = MakeRect("Item", content, Engine::Vector2(0.5f), Engine::Vector2(0.5f), Engine::Vector2(0.0f),
                                  {200, 250});
            item->gameObject()->AddComponent<Engine::Image>();
            item->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(250);
        }
        auto* barRect =
            MakeRect("Bar", canvas->transform(), Engine::Vector2(0.5f), Engine::Vector2(0.5f), {300, 0}, {20, 400});
        bar = barRect->gameObject()->AddComponent<Engine::Scrollbar>();
        bar->SetDirection(Engine::SlideDirection::BottomToTop);
        scroller = MakeScroller<CarouselVerticalScroller>(view);
        scroller->SetVerticalScrollbar(bar);
        scroller->SetMovement(MovementType::Clamped);
        Frames(2);
    }
    Engine::RectTransform* view = nullptr;
    Engine::Scrollbar* bar = nullptr;
    CarouselVerticalScroller* scroller = nullptr;
};

TEST_F(VerticalScrollerTest, TheScrollbarShowsThePartInViewAndMovesTheContent) {
    EXPECT_NEAR(scroller->verticalNormalizedPosition(), 1.0f, 1e-4f) << "a list starts at its top";
    // The handle shows the visible share, 400 of 1000 units.
    EXPECT_NEAR(bar->size(), 0.4f, 1e-4f);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);

    // A positive y moves the content up and brings lower items into view, so the normalized
    // position falls from 1 at the top towards 0 at the bottom.
    scroller->SetVelocity({0, 300});
    Frames(8);
    EXPECT_LT(scroller->verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(bar->value(), scroller->verticalNormalizedPosition(), 1e-3f);

    // Any speed left over would carry the content on after the bar has placed it.
    scroller->StopMovement();
    bar->SetValue(0.0f);
    // No frame passes after SetValue, so the bar has to move the content within the call. The full
    // range is 1000 - 400 = 600.
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f) << "the bottom in view";
    EXPECT_NEAR(scroller->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Brimlow::Gui::Carousels
