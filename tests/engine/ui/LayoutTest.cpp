/*
 * Checks where layout groups, the grid and the content size fitter put and size their rectangles.
 * The tests add a layout component and children with known preferred sizes, run one frame so that
 * the layout pass happens, and compare world corners with sums worked out by hand. Several then
 * change one property and run another frame, which shows that the change alone is enough to cause
 * a new layout. The last test asks for the layout directly and runs no frame.
 */
#include "UiTestSupport.h"

namespace Engine {
namespace {

using Testing::ExpectNear;
using Testing::UiTest;

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // A 600 x 400 panel with its lower-left corner at the screen origin.
        panel = MakeRect("Panel", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {600, 400}, {0, 0});
    }
    // Every child starts as a 10 x 10 rectangle at the panel's centre, so a group that did nothing
    // would fail the position checks. A negative size stands for no wish of its own: children left
    // at the default flexible width get no share of a row's surplus.
    RectTransform* Child(const std::string& name, float preferredWidth, float preferredHeight,
                         float flexibleWidth = -1) {
        RectTransform* rt = MakeRect(name, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferredWidth);
        e->SetPreferredHeight(preferredHeight);
        e->SetFlexibleWidth(flexibleWidth);
        return rt;
    }
    // Lower-left corner and size on screen (the canvas scale is 1).
    static Rect OnScreen(RectTransform* rt) {
        // Corner 0 is the lower left and corner 2 the upper right. Their difference is the size
        // only while the rectangle is not rotated.
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static void ExpectRect(RectTransform* rt, Rect want) {
        // Names the child in a failure message, since the failing line would otherwise be the same
        // for every caller.
        SCOPED_TRACE(rt->name());
        Rect got = OnScreen(rt);
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.width, want.width, 1e-3f);
        EXPECT_NEAR(got.height, want.height, 1e-3f);
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, AHorizontalGroupPlacesChildrenByPreferredAndFlexibleWidths) {
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // In the order left, right, top, bottom, as the sums below show: 10 + 20 across and 30 + 40
    // down.
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child("A", 100, 50);
    RectTransform* b = Child("B", 200, 80);
    RectTransform* c = Child("C", 50, 60, 1);  // takes the surplus: 600 - 30 - 350 - 10 = 210
    Frames(1);
    // Heights across the row: preferred (no flexible height), aligned to the top padding.
    ExpectRect(a, {10, 400 - 30 - 50, 100, 50});
    // Each x is the previous child's right edge plus the spacing: 10 + 100 + 5 = 115, then 115 +
    // 200 + 5 = 320. The last child gets 50 + 210 = 260 and ends at 580, which leaves the right
    // padding of 20.
    ExpectRect(b, {115, 400 - 30 - 80, 200, 80});
    ExpectRect(c, {320, 400 - 30 - 60, 260, 60});
    EXPECT_NEAR(group->preferredWidth(), 30 + 350 + 10, 1e-3f);
    // Only the top and bottom padding count, because the children state preferred heights and no
    // minimum.
    EXPECT_NEAR(group->minHeight(), 70, 1e-3f);
}

// The row is 200 x 50 in a 600 x 400 panel. Centred, its corner is at (600 - 200) / 2 = 200 and
// (400 - 50) / 2 = 175; at the lower right it is at 600 - 200 = 400 and 0.
TEST_F(LayoutTest, ChildAlignmentPlacesARowThatDoesNotFill) {
    struct Case {
        TextAnchor alignment;
        Vector2 firstLowerLeft;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 350}},
        {TextAnchor::MiddleCenter, {200, 175}},
        {TextAnchor::LowerRight, {400, 0}},
    };
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child("A", 100, 50);
    Child("B", 100, 50);
    // The same group serves all cases, so each new alignment must move children that were already
    // laid out.
    for (const Case& c : cases) {
        group->SetChildAlignment(c.alignment);
        Frames(1);
        Rect r = OnScreen(a);
        ExpectNear({r.x, r.y}, c.firstLowerLeft);
    }
}

TEST_F(LayoutTest, AVerticalGroupStacksTextsByTheirPreferredHeights) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    // With expansion on, the rows would share the panel's spare height and no longer match the
    // texts' preferred heights.
    group->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> rows;
    for (const char* line : {"LEVEL 1", "LEVEL 2\nSECOND LINE"}) {
        RectTransform* rt = MakeRect(line, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->SetFontSize(40);
        text->SetText(line);
        rows.push_back(rt);
    }
    Frames(1);
    Rect first = OnScreen(rows[0]), second = OnScreen(rows[1]);
    EXPECT_NEAR(first.width, 600, 1e-3f);  // controlled and force-expanded across
    EXPECT_NEAR(first.yMax(), 400, 1e-3f);
    EXPECT_NEAR(second.yMax(), first.yMin() - 10, 1e-3f);
    // The second text has two lines; the factor stays a little under 2 so that the check does not
    // depend on exact line spacing.
    EXPECT_GT(second.height, first.height * 1.9f);
    EXPECT_NEAR(first.height, rows[0]->GetComponent<Text>()->preferredHeight(), 1e-3f);
}

TEST_F(LayoutTest, AGridFillsRowsOfFixedColumns) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // The children state no sizes, so the cell size alone decides theirs.
    for (int i = 0; i < 7; ++i) cells.push_back(Child("Cell" + std::to_string(i), -1, -1));
    Frames(1);
    ExpectRect(cells[0], {0, 350, 100, 50});
    ExpectRect(cells[2], {220, 350, 100, 50});
    // Cells repeat every 100 + 10 units across and 50 + 5 down. The fourth cell opens the second
    // row at y = 400 - 50 - 55 = 295.
    ExpectRect(cells[3], {0, 295, 100, 50});
    ExpectRect(cells[6], {0, 240, 100, 50});
    // Seven cells in three columns need three rows, the last holding a single cell.
    EXPECT_NEAR(grid->minHeight(), 3 * 50 + 2 * 5, 1e-3f);

    // The block is 320 x 160 and keeps its place at x 0..320 and y 240..400. Filling from its
    // lower right puts the first cell at 320 - 100 = 220 and y = 240.
    grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    Frames(1);
    ExpectRect(cells[0], {220, 240, 100, 50});  // the lower right of the block, which stays aligned top left
}

TEST_F(LayoutTest, IgnoredInactiveAndNewChildrenAreNoticedOnTheNextPass) {
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child("A", 100, 50);
    RectTransform* ignored = Child("Ignored", 100, 50);
    ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // A position no layout here would produce, so it shows at once if the group moves this child
    // after all.
    ignored->SetAnchoredPosition({-1000, 0});
    RectTransform* b = Child("B", 100, 50);
    Frames(1);
    // B follows A directly: the ignored sibling between them takes up no width.
    EXPECT_NEAR(OnScreen(b).x, 100, 1e-3f);
    ExpectNear(ignored->anchoredPosition(), {-1000, 0});

    a->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_NEAR(OnScreen(b).x, 0, 1e-3f);

    RectTransform* c = Child("C", 100, 50);
    // C was added last and would come after B. Moving it to the front must reorder the row, which
    // puts B at 100 again while A stays inactive.
    c->SetAsFirstSibling();
    Frames(1);
    EXPECT_NEAR(OnScreen(c).x, 0, 1e-3f);
    EXPECT_NEAR(OnScreen(b).x, 100, 1e-3f);
}

TEST_F(LayoutTest, AContentSizeFitterGrowsALabelWithItsText) {
    RectTransform* rt = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("+7");
    Frames(1);
    float shortWidth = rt->rect().width;
    EXPECT_NEAR(shortWidth, text->preferredWidth(), 1e-3f);
    // Nothing touches the fitter or the rectangle here, so the new text by itself has to bring
    // about a fresh layout.
    text->SetText("+7000");
    Frames(1);
    EXPECT_GT(rt->rect().width, shortWidth);
    EXPECT_NEAR(rt->rect().height, text->preferredHeight(), 1e-3f);
}

TEST_F(LayoutTest, ForcingARebuildLaysOutAtOnce) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    Child("A", -1, 100);
    RectTransform* b = Child("B", -1, 100);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // A fills 400 down to 300 and there is no spacing, so B starts at 300.
    EXPECT_NEAR(OnScreen(b).yMax(), 300, 1e-3f);
}

}  // namespace
}  // namespace Engine
