/*
 * Tests how canvases scale to the screen, order and batch their drawing, and answer raycasts. A
 * typical test builds a small tree of canvases and images, runs a frame so layout and drawing are
 * rebuilt, then reads the UI system's draw list or asks the event system what lies under a point.
 * Drawing runs from back to front while hits are listed from front to back, so the two are checked
 * as opposites. The default screen is 1080 x 1920, which makes (540, 960) its centre. Changes to
 * the tree are followed by another frame before they are checked.
 */
#include "UiTestSupport.h"

namespace Engine {
namespace {

using Testing::ExpectNear;
using Testing::UiTest;
using CanvasTest = UiTest;

TEST(CanvasScalerTest, ScaleFactorFollowsTheModeAndTheScreen) {
    struct Case {
        ScaleMode mode;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        Vector2 screen;
        float expected;
    };
    // The scaler's untouched reference resolution is 1080 x 1920. On a 2160 x 1920 screen the
    // width ratio is 2 and the height ratio 1: Expand takes the smaller, Shrink the larger. The
    // last row ignores the screen size and depends on the 384 passed as the second argument.
    const Case cases[] = {
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2160, 3840}, 2.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {720, 1600}, 720.0f / 1080.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {720, 3840}, 2.0f},
        // Halfway in log space between x1 (width) and x4 (height) is x2.
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 7680}, 2.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {2160, 1920}, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, {2160, 1920}, 2.0f},
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2160, 3840}, 1.5f},
        {ScaleMode::ConstantPhysicalSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {1080, 1920}, 4.0f},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        // Set for each row, yet only ConstantPixelSize returns it, which shows that the other
        // modes ignore it.
        scaler.scaleFactor = 1.5f;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen, 384.0f), c.expected, 1e-5f)
            << "screen " << c.screen.x << "x" << c.screen.y;
    }
    CanvasScaler broken;
    // A zero width gives no usable ratio, so the factor falls back to 1 instead of dividing by
    // zero.
    broken.referenceResolution = {0, 1920};
    EXPECT_EQ(broken.ComputeScaleFactor({1080, 1920}, 96.0f), 1.0f);
}

TEST_F(CanvasTest, TheRootCanvasCoversTheScreenAndFollowsItsSize) {
    Canvas* canvas = MakeCanvas();
    // The cast relies on a canvas object carrying a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(canvas->transform());
    EXPECT_NEAR(rt->rect().width, 1080, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 1920, 1e-3f);

    // The width doubles, so the factor is 2 and the rectangle becomes 2160 / 2 by 3000 / 2 units.
    // Its position stays in pixels, at the centre of the screen.
    Screen::SetResolution(2160, 3000);
    Frames(1);
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-6f);
    EXPECT_NEAR(rt->rect().width, 1080, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 1500, 1e-3f);
    ExpectNear({rt->position().x, rt->position().y}, {1080, 1500});
}

TEST_F(CanvasTest, CanvasesDrawBySortingOrderAndTheTopOneIsHitFirst) {
    // The front canvas is created first, so creation order alone would give the wrong result.
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", 1);
    Image* a = MakeImage("A", front->transform(), {0, 0}, {100, 100});
    Image* b = MakeImage("B", back->transform(), {0, 0}, {100, 100});
    a->SetColor({1, 0, 0, 1});
    b->SetColor({0, 0, 1, 1});
    Frames(1);

    const auto& draws = Service<UiSystem>().drawList();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].sortingOrder, 1);
    EXPECT_EQ(draws[0].vertices[0].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(draws[1].sortingOrder, 5);
    ASSERT_EQ(front->batches().size(), 1u);
    EXPECT_EQ(front->batches()[0].vertices[0].color, (Color32{255, 0, 0, 255}));

    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll({540, 960}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), a->gameObject());
    EXPECT_EQ(hits[1].gameObject.Get(), b->gameObject());
}

TEST_F(CanvasTest, RootCanvasesOfOneSortingOrderFollowTheHierarchyAsItChanges) {
    Canvas* first = MakeCanvas("First");
    Canvas* second = MakeCanvas("Second");
    MakeImage("A", first->transform(), {0, 0}, {100, 100})->SetColor({1, 0, 0, 1});
    MakeImage("B", second->transform(), {0, 0}, {100, 100})->SetColor({0, 0, 1, 1});
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // Names each canvas by the colour of its first vertex. It fetches the draw list anew on each
    // call, and works because each canvas holds one image and so yields one batch.
    auto drawnColors = [] {
        std::vector<Color32> colors;
        for (const UiBatch& batch : Service<UiSystem>().drawList()) colors.push_back(batch.vertices[0].color);
        return colors;
    };
    Frames(2);
    EXPECT_EQ(drawnColors(), (std::vector<Color32>{red, blue}));

    second->transform()->SetAsFirstSibling();
    Frames(1);
    EXPECT_EQ(drawnColors(), (std::vector<Color32>{blue, red})) << "moved among the scene's roots";

    // The holder has no canvas, so the canvas under it is still a root and takes its place from
    // the holder's position in the scene.
    GameObject* holder = GameObject::CreateWith<RectTransform>("Holder");
    first->transform()->SetParent(holder->transform());
    holder->transform()->SetAsFirstSibling();
    Frames(1);
    EXPECT_EQ(drawnColors(), (std::vector<Color32>{red, blue})) << "re-parented under an earlier root";

    first->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(drawnColors(), std::vector<Color32>{blue});
    // Coming back, the canvas returns to its place in the hierarchy instead of joining at the end.
    first->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(drawnColors(), (std::vector<Color32>{red, blue}));
}

TEST_F(CanvasTest, ANestedCanvasOverridingSortingDrawsAboveLaterSiblings) {
    Canvas* root = MakeCanvas("Root", 0);
    Image* dialog = MakeImage("Dialog", root->transform(), {0, 0}, {300, 300});
    Image* hud = MakeImage("Hud", root->transform(), {0, 0}, {300, 300});  // later sibling: on top by default
    Frames(1);
    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll({540, 960}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.Get(), hud->gameObject());

    auto* own = dialog->gameObject()->AddComponent<Canvas>();
    // Without the override the nested canvas would keep its place within the parent's order.
    own->SetOverrideSorting(true);
    own->SetSortingOrder(2);
    // A nested canvas needs its own raycaster, or the dialog would be drawn on top but not hit.
    dialog->gameObject()->AddComponent<GraphicRaycaster>();
    Frames(1);
    eventSystem->RaycastAll({540, 960}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), dialog->gameObject());
    EXPECT_EQ(hits[0].sortingOrder, 2);
    EXPECT_EQ(Service<UiSystem>().drawList().back().sortingOrder, 2);
}

TEST_F(CanvasTest, GraphicsUnderANestedCanvasWithoutARaycasterAreDrawnButNotHit) {
    Canvas* root = MakeCanvas();
    Image* image = MakeImage("Image", root->transform(), {0, 0}, {100, 100});
    // The root has a raycaster, but it does not reach graphics that belong to this nested canvas.
    image->gameObject()->AddComponent<Canvas>();
    Frames(1);
    EXPECT_EQ(Service<UiSystem>().drawList().size(), 1u);
    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll({540, 960}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(CanvasTest, ADisabledCanvasHidesItsWholeSubtree) {
    Canvas* root = MakeCanvas();
    // Anchors from (0, 0) to (1, 1) with no offset or extra size stretch the panel over its whole
    // parent.
    RectTransform* panel = MakeRect("Panel", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* panelCanvas = panel->gameObject()->AddComponent<Canvas>();
    // With a raycaster present, the empty hit list below can only come from the canvas being
    // disabled.
    panel->gameObject()->AddComponent<GraphicRaycaster>();
    MakeImage("Inner", panel, {0, 0}, {100, 100});
    Frames(1);
    EXPECT_EQ(Service<UiSystem>().drawList().size(), 1u);

    panelCanvas->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Service<UiSystem>().drawList().empty());
    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll({540, 960}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(CanvasTest, ANestedCanvasDrawsAsARootOnceItsDisabledParentCanvasIsDestroyed) {
    Canvas* root = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<Canvas>();
    MakeImage("Inner", panel, {0, 0}, {100, 100});
    // While the parent canvas is disabled, the nested one is hidden with it although it is itself
    // enabled.
    root->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Service<UiSystem>().drawList().empty());

    // Destroys the canvas component only, so the panel and its image stay in the scene.
    Object::Destroy(root);  // a disabled canvas leaves without being disabled again
    Frames(2);
    EXPECT_EQ(Service<UiSystem>().drawList().size(), 1u);
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
    Canvas* root = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Groups multiply: 0.5 x 0.5 = 0.25 for the image while both apply.
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    MakeImage("Image", inner, {0, 0}, {100, 100});
    Frames(1);
    ASSERT_EQ(Service<UiSystem>().drawList().size(), 1u);
    EXPECT_EQ(Service<UiSystem>().drawList()[0].vertices[0].color.a, 64);  // 255 x 0.25
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(inner->gameObject()), 0.25f, 1e-6f);

    // Now only the inner 0.5 counts, and 255 x 0.5 = 127.5 is rounded up to 128.
    innerGroup->ignoreParentGroups = true;
    Frames(1);
    EXPECT_EQ(Service<UiSystem>().drawList()[0].vertices[0].color.a, 128);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(inner->gameObject()), 0.5f, 1e-6f);

    innerGroup->SetAlpha(0.0f);  // invisible: not drawn, still hit
    Frames(1);
    EXPECT_TRUE(Service<UiSystem>().drawList().empty());
    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll({540, 960}, hits);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(CanvasTest, AGroupThatDoesNotBlockRaycastsLetsHitsThroughToWhatLiesBeneath) {
    Canvas* root = MakeCanvas();
    Image* below = MakeImage("Below", root->transform(), {0, 0}, {400, 400});
    RectTransform* overlay = MakeRect("Overlay", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The group starts out blocking, so the faded image on top is hit first until the flag is
    // cleared.
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    MakeImage("Fade", overlay, {0, 0}, {400, 400});
    Frames(1);
    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll({540, 960}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Fade");

    group->blocksRaycasts = false;
    Frames(1);
    // The same vector is passed again and shrinks from two hits to one, so RaycastAll replaces its
    // contents rather than adding to them.
    eventSystem->RaycastAll({540, 960}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), below->gameObject());
}

TEST_F(CanvasTest, GraphicsWithOneTextureShareABatchAndTextDrawsFromTheFontAtlas) {
    Canvas* root = MakeCanvas();
    MakeImage("A", root->transform(), {-200, 0}, {100, 100});
    MakeImage("B", root->transform(), {200, 0}, {100, 100});
    RectTransform* label = MakeRect("Label", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {400, 100});
    label->gameObject()->AddComponent<Text>()->SetText("Hi");
    Frames(1);
    const auto& draws = Service<UiSystem>().drawList();
    // Both images share one batch of 4 vertices and 6 indices each. The label needs the font atlas
    // as its texture, so it starts a second batch.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].vertices.size(), 8u);
    EXPECT_EQ(draws[0].indices.size(), 12u);
    EXPECT_EQ(draws[0].indices[6], 4u);  // the second quad's indices are offset into the batch
    EXPECT_EQ(draws[1].texture.atlas, &Font::Atlas());
    EXPECT_EQ(draws[1].vertices.size(), 8u);  // two glyph quads
}

TEST_F(CanvasTest, ARectMaskClipsDrawingAndHits) {
    Canvas* root = MakeCanvas();
    RectTransform* view = MakeRect("View", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    Image* content = MakeImage("Content", view, {0, 0}, {600, 600});
    Frames(1);
    const auto& draws = Service<UiSystem>().drawList();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].clipped);
    // A 200 x 200 view centred on (540, 960) starts at (440, 860) in screen pixels.
    EXPECT_EQ(draws[0].clipRect, (Rect{440, 860, 200, 200}));
    std::vector<RaycastResult> hits;
    // The content reaches from x 240 to 840, so 690 is on it, but the mask ends at 640.
    eventSystem->RaycastAll({540 + 150, 960}, hits);  // on the content, outside the mask
    EXPECT_TRUE(hits.empty());
    eventSystem->RaycastAll({540 + 50, 960}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), content->gameObject());
}

// Looks along +z; one world unit is ten pixels, the world origin at pixel (500, 500).
class FlatCamera : public IUiCamera {
public:
    // The world point (20, 30, 5) lands on pixel (700, 800) with depth 15, measured from the
    // camera at z -10.
    Vector3 WorldToScreenPoint(Vector3 w) const override { return {w.x * 10 + 500, w.y * 10 + 500, w.z + 10}; }
    // The inverse of the projection above: every ray starts at z -10 and runs parallel to +z, so
    // the x and y of a hit do not depend on depth.
    void ScreenPointToRay(Vector2 s, Vector3& origin, Vector3& direction) const override {
        origin = {(s.x - 500) / 10, (s.y - 500) / 10, -10};
        direction = {0, 0, 1};
    }
};

TEST_F(CanvasTest, AWorldSpaceCanvasIsDrawnAndHitThroughItsCamera) {
    FlatCamera camera;
    Canvas* bar = MakeCanvas("HealthBar");
    bar->SetRenderMode(RenderMode::WorldSpace);
    auto* rt = static_cast<RectTransform*>(bar->transform());
    // Sizes are in world units here, so 4 x 1 covers 40 x 10 pixels through this camera.
    rt->SetSizeDelta({4, 1});
    rt->SetPosition({20, 30, 5});
    Image* fill = MakeImage("Fill", rt, {0, 0}, {4, 1});
    Frames(1);
    EXPECT_TRUE(Service<UiSystem>().drawList().empty());  // no camera, not seen

    bar->SetWorldCamera(&camera);
    Frames(1);
    const auto& draws = Service<UiSystem>().drawList();
    ASSERT_EQ(draws.size(), 1u);
    // Starts far above any vertex so the first one replaces it; the loop ends with the lower left
    // corner, expected at (680, 795).
    Vector2 lo{1e9f};
    for (const UiMeshVertex& v : draws[0].vertices) lo = glm::min(lo, Vector2(v.position));
    ExpectNear(lo, {(20 - 2) * 10 + 500, (30 - 0.5f) * 10 + 500});
    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll({700, 800}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), fill->gameObject());
    EXPECT_EQ(hits[0].camera, &camera);
    // The bar's right edge is at pixel 720, so 725 just misses it.
    eventSystem->RaycastAll({700 + 25, 800}, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(rt->sizeDelta(), Vector2(4, 1));  // a world-space root keeps its authored rectangle
}

TEST_F(CanvasTest, TheSafeAreaStaysInsideTheScreen) {
    Screen::SetResolution(1080, 2340);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340}));
    // Asks for 90 + 2300 = 2390 pixels on a screen 2340 high, so the height is cut to 2250 while
    // the offset stays.
    Screen::SetSafeArea({0, 90, 1080, 2300});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 90, 1080, 2250}));
    Testing::LogCapture log;
    // A zero width is refused as a whole: one error is logged and the earlier size stays in force.
    Screen::SetResolution(0, 100);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(Screen::width(), 1080);
}

}  // namespace
}  // namespace Engine
