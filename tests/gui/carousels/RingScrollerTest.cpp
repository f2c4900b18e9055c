#include <cmath>

#include "gui/carousels/CustomHorizontalScroller.h"
#include "tests/gui/carousels/CarouselTestSupport.h"

namespace Brimlow::Gui::Carousels {
namespace {

using Engine::Vector2;
using Testing::CarouselTest;

class RingScrollerTest : public CarouselTest {
protected:
    void SetUp() override {
        CarouselTest::SetUp();
        Engine::RectTransform* rect = MakeView({800, 300});
        ring = rect->gameObject()->AddComponent<CustomHorizontalScroller>();
        ring->Inertia = 0.5f;
        ring->HighVelocityThreshold = 2.0f;
        ring->Sensitivity = 1.0f;
        ring->ClickTime = 0.25f;
        ring->ClickThreshold = 100.0f;
        ring->MagnetPower = 0.05f;
        Frames(1);
    }
    // A press, `steps` drag steps of `delta` pixels (a frame each), then the release.
    void Swipe(Vector2 delta, int steps) {
        auto e = Pointer({540, 960});
        ring->OnPointerDown(e);
        for (int k = 0; k < steps; ++k) {
            e.delta = delta;
            e.position += delta;
            ring->OnDrag(e);
            Frames(1);
        }
        ring->OnEndDrag(e);
        ring->OnPointerUp(e);
    }

    CustomHorizontalScroller* ring = nullptr;
};

TEST_F(RingScrollerTest, DraggedAcrossZeroTheValueWrapsToJustBelowOne) {
    ring->NormalizedValue = 0.002f;
    Swipe({40, 0}, 3);  // to the right: the value goes down
    EXPECT_GT(ring->NormalizedValue, 0.9f);
    // 1 is the same place as 0 on the ring, so the wrapped value has to stay strictly below it.
    EXPECT_LT(ring->NormalizedValue, 1.0f);
}

TEST_F(RingScrollerTest, WithTheMagnetOnTheValueSettlesOnItTheShortWayRound) {
    ring->NormalizedValue = 0.9f;
    ring->SetMagnetPosition(0.1f);  // 0.2 away through 0, 0.8 the other way
    bool crossedZero = false;
    float previous = ring->NormalizedValue;
    for (int frame = 0; frame < 320; ++frame) {
        Frames(1);
        if (previous > 0.5f && ring->NormalizedValue < 0.5f) crossedZero = true;
        previous = ring->NormalizedValue;
        ASSERT_FALSE(ring->NormalizedValue > 0.3f && ring->NormalizedValue < 0.7f)
            << "went the long way, frame " << frame;
    }
    EXPECT_TRUE(crossedZero);
    EXPECT_NEAR(ring->NormalizedValue, 0.1f, 0.005f);
    EXPECT_EQ(ring->CalculateMagneticOffset(), Engine::Math::MoveTowards(0.0f, 0.1f - ring->NormalizedValue, 0.05f));
}

TEST_F(RingScrollerTest, AQuickTapRaisesClickAndALongPressDoesNot) {
    int clicks = 0;
    ring->Click = [&](Engine::Vector3) { ++clicks; };
    auto e = Pointer({540, 960});
    ring->OnPointerDown(e);
    Frames(2);
    // A shift of (3, 4) is 5 pixels long, far below the threshold of 100, and two frames are far
    // below the 0.25 seconds of ClickTime.
    e.position += Vector2(3, 4);
    ring->OnPointerUp(e);
    EXPECT_EQ(clicks, 1);
    ring->OnPointerDown(e);
    // Half a second, twice ClickTime. The pointer stays put, so the time alone rules the click
    // out.
    Frames(32);
    ring->OnPointerUp(e);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RingScrollerTest, AShortSlowFlickAsksForTheNextCardInItsDirectionAndAFastOneCoasts) {
    float direction = 0.0f;
    ring->ScrollToNext = [&](float d) { direction = d; };
    Swipe({-20, 0}, 3);  // to the left: the value goes up
    EXPECT_EQ(direction, 1.0f);
    direction = 0.0f;
    Swipe({20, 0}, 3);
    EXPECT_EQ(direction, -1.0f);

    direction = 0.0f;
    // Lowered from 2 so that this swipe counts as fast.
    ring->HighVelocityThreshold = 0.1f;
    Swipe({-200, 0}, 3);
    EXPECT_EQ(direction, 0.0f) << "a fast flick coasts";
    EXPECT_TRUE(ring->HighVelocity());
}

TEST_F(RingScrollerTest, NoDensityAndNoInertiaNeverDivideByZero) {
    Engine::Screen::SetDpi(0.0f);
    EXPECT_TRUE(std::isfinite(DragUnitsPerPixel()));
    EXPECT_GT(DragUnitsPerPixel(), 0.0f);
    ring->Inertia = 0.0f;
    Swipe({-200, 0}, 3);
    Frames(2);
    EXPECT_TRUE(std::isfinite(ring->NormalizedValue));
    EXPECT_EQ(ring->Velocity(), 0.0f) << "no inertia: the ring stops at the release";
    // A second argument of 0 makes frames in which no time passes.
    Frames(2, 0.0);
    EXPECT_TRUE(std::isfinite(ring->NormalizedValue));
}

}  // namespace
}  // namespace Brimlow::Gui::Carousels
