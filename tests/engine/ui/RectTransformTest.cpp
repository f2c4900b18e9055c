/*
 * Checks how anchors, pivot, anchored position and size delta together give a rectangle, and how
 * that rectangle behaves when its parent, size or transform changes. Tests build rectangles under
 * a canvas and compare world corners and positions, which are in screen pixels. Where no
 * resolution is set, the expected numbers are for a canvas of 1080 x 1920 at scale 1, with its
 * centre at 540, 960. The first test also covers a second screen, where canvas units and pixels
 * differ.
 */
#include <functional>

#include "UiTestSupport.h"

namespace Engine {
namespace {

using Testing::ExpectNear;
using Testing::UiTest;
using RectTransformTest = UiTest;

// The size is the anchors' span of the canvas plus sizeDelta, and anchoredPosition offsets the
// pivot from the anchors. The expected rectangle is a function of the canvas size because the same
// case is checked on both screens.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The rectangle expected in canvas units (origin at the canvas's lower left) for a canvas of size c.
    std::function<Rect(Vector2 c)> expected;
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesOnScreensOfTwoSizes) {
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         [](Vector2 c) {
             return Rect{c.x / 2 - 100, c.y / 2 - 50, 200, 100};
         }},
        {"top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         [](Vector2 c) {
             // The pivot is the top right corner, so the rectangle's size comes off as well as the
             // offset: 10 + 100 across and 20 + 50 down.
             return Rect{c.x - 110, c.y - 70, 100, 50};
         }},
        {"lower left pivot off centre",
         {0, 0},
         {0, 0},
         {0.25f, 0.75f},
         {100, 200},
         {40, 80},
         [](Vector2) {
             // The pivot lies a quarter across and three quarters up: 100 - 0.25 * 40 = 90 and 200
             // - 0.75 * 80 = 140.
             return Rect{90, 140, 40, 80};
         }},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-10, -10},
         {-40, -60},
         [](Vector2 c) {
             // The width is c.x - 40 around a centre moved left by 10, so the left inset is 40 / 2
             // - 10 = 10. Vertically it is 60 / 2 - 10 = 20.
             return Rect{10, 20, c.x - 40, c.y - 60};
         }},
        {"bottom bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 50},
         {-100, 150},
         [](Vector2 c) {
             // The anchors span only the width, so sizeDelta is relative across (c.x - 100) and
             // the plain height of 150 upwards.
             return Rect{50, 50, c.x - 100, 150};
         }},
        {"right half",
         {0.5f, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         [](Vector2 c) {
             // With zero offsets the rectangle is exactly the area between the anchors.
             return Rect{c.x / 2, 0, c.x / 2, c.y};
         }},
    };
    struct ScreenCase {
        int width, height;
        float scale;
    };
    // The scale follows the width, not the height: 1440 / 1080 = 1.333, which makes the second
    // canvas 1080 x 2220 units.
    for (ScreenCase screen : {ScreenCase{1080, 1920, 1.0f}, ScreenCase{1440, 2960, 1440.0f / 1080.0f}}) {
        Screen::SetResolution(screen.width, screen.height);
        Canvas* canvas = MakeCanvas();
        // Brings the scale factor up to date for the new resolution without running a frame,
        // before the check below reads it.
        Canvas::ForceUpdateCanvases();
        Vector2 canvasSize = Vector2(screen.width, screen.height) / screen.scale;
        ASSERT_NEAR(canvas->scaleFactor(), screen.scale, 1e-5f);
        for (const PlacementCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            RectTransform* rt = MakeRect(c.name, canvas->transform(), c.anchorMin, c.anchorMax, c.anchoredPosition,
                                         c.sizeDelta, c.pivot);
            Rect want = c.expected(canvasSize);
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            ExpectNear({corners[0].x, corners[0].y}, Vector2(want.xMin(), want.yMin()) * screen.scale, 2e-3f);
            ExpectNear({corners[2].x, corners[2].y}, Vector2(want.xMax(), want.yMax()) * screen.scale, 2e-3f);
            // The transform's world position is the pivot's screen point.
            Vector2 pivotPoint = Vector2(want.x, want.y) + Vector2(want.width, want.height) * c.pivot;
            ExpectNear({rt->position().x, rt->position().y}, pivotPoint * screen.scale, 2e-3f);
            // Hit tests: just inside and just outside the lower-left corner.
            Vector2 inside = (Vector2(want.xMin(), want.yMin()) + Vector2(1.0f)) * screen.scale;
            // The step of one canvas unit is scaled too, so both points lie equally close to the
            // corner on either screen.
            Vector2 outside = (Vector2(want.xMin(), want.yMin()) - Vector2(1.0f)) * screen.scale;
            EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, inside));
            EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, outside));
        }
        // Otherwise this canvas and its rectangles would live on while the next screen is tested.
        Object::DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaDescribeTheSameRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("R", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.25f, 0.5f});
    rt->SetOffsetMin({10, 20});
    // Setting one offset must leave the other alone. With both set, sizeDelta is max minus min:
    // -30 - 10 = -40 and -40 - 20 = -60.
    rt->SetOffsetMax({-30, -40});
    ExpectNear(rt->sizeDelta(), {-40, -60});
    ExpectNear(rt->offsetMin(), {10, 20});
    ExpectNear(rt->offsetMax(), {-30, -40});
    EXPECT_NEAR(rt->rect().width, 1080 - 40, 1e-3f);

    // The anchors still span all 1080 units, so a width of 500 means a sizeDelta.x of 500 - 1080 =
    // -580.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(rt->rect().width, 500, 1e-3f);
    // Corner 1 is the upper left and corner 0 the lower left, so the two checks give the top edge
    // at 1820 and the bottom edge at 1770.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 50);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 1920 - 100, 1e-3f);  // top edge 100 below the parent's top
    EXPECT_NEAR(corners[0].y, 1920 - 150, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndHearOfSizeChanges) {
    // Counts the notices, which reach it because it sits on the stretched child and not on the
    // panel that is resized.
    struct Listener : Behaviour {
        int changes = 0;
        void OnRectTransformDimensionsChange() override { ++changes; }
    };
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* corner = MakeRect("Corner", panel, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    auto* listener = fill->gameObject()->AddComponent<Listener>();

    panel->SetSizeDelta({600, 200});
    EXPECT_NEAR(fill->rect().width, 600, 1e-3f);
    // Width and height changed in one call, and that gives one notice.
    EXPECT_EQ(listener->changes, 1);
    // The corner child is anchored to the panel's top right, half of 600 x 200 away from the
    // screen centre.
    ExpectNear({corner->position().x, corner->position().y}, {540 + 300, 960 + 100});
    panel->SetAnchoredPosition({0, 0});  // no change of size: no notice
    EXPECT_EQ(listener->changes, 1);
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPoseOrTheWorldPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect("Left", canvas->transform(), {0, 0}, {0, 0}, {200, 200}, {400, 400}, {0, 0});
    RectTransform* right = MakeRect("Right", canvas->transform(), {1, 1}, {1, 1}, {-400, -400}, {400, 400}, {0, 0});
    RectTransform* item = MakeRect("Item", left, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {50, 50});

    // Without keeping the world position, the 10 units from the anchor carry over to the new
    // parent. Its centre is at 880, 1720, so the item jumps to 890, 1720.
    item->SetParent(right, false);
    ExpectNear(item->anchoredPosition(), {10, 0});
    ExpectNear({item->position().x, item->position().y}, {1080 - 200 + 10, 1920 - 200});

    Vector3 before = item->position();
    // Keeping the world position instead, the anchored position must absorb the move. The left
    // panel's centre is at 400, 400, so the result is 490, 1320.
    item->SetParent(left, true);
    ExpectNear({item->position().x, item->position().y}, {before.x, before.y});
    ExpectNear(item->anchoredPosition(), {before.x - 400, before.y - 400});
}

TEST_F(RectTransformTest, AnInstanceUnderANewParentKeepsItsAuthoredAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    // Authored without a parent, so the offset from the lower right anchor only gets its meaning
    // once the clone is under the canvas.
    RectTransform* original = MakeRect("Popup", nullptr, {1, 0}, {1, 0}, {-50, 70}, {100, 40});
    GameObject* clone = Instantiate(original->gameObject(), canvas->transform());
    auto* rt = static_cast<RectTransform*>(clone->transform());
    ExpectNear(rt->anchoredPosition(), {-50, 70});
    ExpectNear({rt->position().x, rt->position().y}, {1080 - 50, 70});
}

TEST_F(RectTransformTest, WritingTheLocalPositionMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("R", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
    Transform* plain = rt;  // game code often holds the plain transform
    // A local position counts from the parent's pivot, an anchored one from the anchor: -500 + 540
    // = 40 and -900 + 960 = 60. The write goes through the base class pointer and must still
    // update the anchored position.
    plain->SetLocalPosition({-500, -900, 0});
    ExpectNear(rt->anchoredPosition(), {40, 60});  // the anchor sits at the canvas's lower left (-540, -960)
    plain->SetPosition({100, 200, 0});
    ExpectNear(rt->anchoredPosition(), {100, 200});
}

TEST_F(RectTransformTest, ScreenPointsMapIntoARotatedAndScaledRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("R", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // After the quarter turn and doubling, the local width of 200 reaches 200 pixels up and down
    // and the height of 100 reaches 100 pixels to either side. The point 150 pixels up is
    // therefore 75 units along local x.
    rt->SetLocalEulerAngles({0, 0, 90});
    rt->SetLocalScale({2, 2, 1});
    Vector2 local;
    // The rectangle's +x axis points up the screen, twice as long.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {540, 960 + 150}, nullptr, local));
    ExpectNear(local, {75, 0});
    // Sideways the edge is at 100 pixels, so 90 is inside and 110 outside. An unrotated box of the
    // same scale would reach 200 and contain both.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {540 + 90, 960}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {540 + 110, 960}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {540, 960 + 210}));
}

}  // namespace
}  // namespace Engine
