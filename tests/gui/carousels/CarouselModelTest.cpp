/*
 * Checks a carousel that shows a long list of records through a small number of recycled items.
 * The fixture builds a view, a layout, a scroller, an item factory and the model in that order,
 * and the tests then call the model directly or drag the scroller frame by frame. Most checks
 * compare the ids now shown with the expected run of records, and count the content's children to
 * prove that no item was lost. The record list is shared with the caller, so several tests change
 * it behind the model's back.
 */
#include <cmath>
#include <map>

#include "gui/carousels/Carousel.h"
#include "gui/carousels/CarouselHorizontalScroller.h"
#include "gui/carousels/CarouselVerticalScroller.h"
#include "tests/gui/carousels/CarouselTestSupport.h"

namespace Brimlow::Gui::Carousels {
namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Testing::CarouselTest;

class CarouselModelTest : public CarouselTest {
protected:
    using Model = Carousel<ShowcaseRecord>;

    // A horizontal carousel in a view of `viewWidth` x 200 units.
    Model& MakeHorizontal(float viewWidth, float spacing, bool looped, int extra = 1) {
        view = MakeView({viewWidth, 200});
        AddLine<Engine::HorizontalLayoutGroup>(0, spacing);
        scroller = MakeScroller<CarouselHorizontalScroller>(view, looped);
        factory = std::make_unique<ShowcaseItemFactory>(true, 200.0f);
        // The model is given bare pointers to the scroller and the factory, so both must exist
        // first and stay alive as long as it does.
        model = std::make_unique<Model>(scroller, factory.get(), nullptr, std::nullopt, extra);
        return *model;
    }
    // A vertical carousel in a 400 x `viewHeight` view, with a grid of `columns` cells of 100
    // units (0: a plain vertical line).
    Model& MakeVertical(float viewHeight, int columns = 0) {
        view = MakeView({400, viewHeight});
        if (columns > 0) {
            auto* grid = content->gameObject()->AddComponent<Engine::GridLayoutGroup>();
            grid->SetCellSize(Vector2(100));
            grid->SetSpacing(Vector2(10));
            grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
            grid->SetConstraintCount(columns);
            // Lets the content's height follow the number of grid rows.
            content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
                Engine::ContentSizeFitter::FitMode::PreferredSize);
        } else {
            AddLine<Engine::VerticalLayoutGroup>(1, 10);
        }
        scroller = MakeScroller<CarouselVerticalScroller>(view);
        // The size across the scroll direction: one cell in a grid, or the full 400 units of the
        // view in a plain line.
        factory = std::make_unique<ShowcaseItemFactory>(false, columns > 0 ? 100.0f : 400.0f);
        model = std::make_unique<Model>(scroller, factory.get());
        return *model;
    }
    // Reads the ids in item order, which is the order on screen, so recycling mistakes show up as
    // gaps or repeats.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (std::size_t k = 0; k < model->ItemCount(); ++k) ids.push_back(model->ItemAt(k)->Data().Id);
        return ids;
    }
    // Every child of the content is an item either in use (active) or kept extra (inactive).
    void ExpectNoItemLost() const {
        int active = 0, inactive = 0;
        for (int i = 0; i < content->childCount(); ++i) {
            (content->GetChild(i)->gameObject()->activeSelf() ? active : inactive) += 1;
        }
        EXPECT_EQ(static_cast<std::size_t>(active), model->ItemCount());
        EXPECT_EQ(static_cast<std::size_t>(inactive), model->ExtraItemCount());
    }
    Vector2 Centre() const { return ViewToScreen(view, {0, 0}); }

    RectTransform* view = nullptr;
    CarouselScroller* scroller = nullptr;
    std::unique_ptr<ShowcaseItemFactory> factory;
    // Declared after the factory so that it is destroyed before it, as members go in reverse
    // order.
    std::unique_ptr<Model> model;
};

TEST_F(CarouselModelTest, AHundredRecordsInA1000UnitViewMakeFiveItemsPlusTheExtraOnes) {
    Model& carousel = MakeHorizontal(1000, 10, false, 1);
    carousel.Init(MakeRecords(100, 200), false);
    // Five items of 200 with four gaps of 10 cover 1040 units, enough for the view of 1000. The
    // one extra item makes six, ids 0 to 5.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ExpectNoItemLost();
}

TEST(CarouselGridTest, AFlexibleGrid300AcrossWith100UnitCellsAnd10SpacingHasRowsOf2) {
    // This test has no fixture, so it needs its own engine before the first object is created.
    Engine::Runtime runtime;
    auto* grid = Engine::GameObject::CreateWith<RectTransform>("Grid")->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(Vector2(100));
    grid->SetSpacing(Vector2(10));
    // Two cells and a gap take 210 units; a third would need 320, more than 300. With a fixed
    // column count, below, the width no longer matters and the answer is 4.
    EXPECT_EQ(GridRowMultiplier(*grid, 1, 300.0f), 2);
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    EXPECT_EQ(GridRowMultiplier(*grid, 1, 300.0f), 4);
}

TEST_F(CarouselModelTest, IndicesWrapIntoTheListAndAnEmptyListHasNone) {
    Model& carousel = MakeHorizontal(1000, 10, true);
    auto records = MakeRecords(5, 200);
    carousel.Init(records, false);
    EXPECT_EQ(carousel.GetIndex(-1), 4);
    EXPECT_EQ(carousel.GetIndex(7), 2);
    // The C++ remainder of -6 by 5 is -1, so a negative result needs the list's length added to
    // give 4.
    EXPECT_EQ(carousel.GetIndex(-6), 4);
    // The carousel holds the same list, so it sees this at once. With no records there is nothing
    // to wrap into, and the answer is -1.
    records->clear();
    EXPECT_EQ(carousel.GetIndex(3), -1);
}

TEST_F(CarouselModelTest, ALoopedListOfThreeStartedAt0ShowsTwoZeroOne) {
    Model& carousel = MakeHorizontal(1000, 10, true);
    carousel.Init(MakeRecords(3, 200), false);
    // A looped list puts one record ahead of the start, here the last one. Three records cover
    // only 620 of 1000 units, yet none is shown twice.
    EXPECT_EQ(Shown(), (std::vector<int>{2, 0, 1}));
}

TEST_F(CarouselModelTest, ALoopedListStartedElsewhereShowsItsStartRecordAndScrollsToIt) {
    Model& carousel = MakeHorizontal(1000, 10, true);
    bool called = false;
    carousel.Init(
        MakeRecords(20, 200), false, [&] { called = true; }, 7);
    std::vector<int> shown = Shown();
    ASSERT_FALSE(shown.empty());
    // The run may cross the end of the list, where 19 is followed by 0, hence the remainder.
    for (std::size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k], (shown[k - 1] + 1) % 20) << "contiguous records";
    EXPECT_NE(std::find(shown.begin(), shown.end(), 7), shown.end());
    Frames(3);
    EXPECT_TRUE(called);
    ASSERT_TRUE(ItemCentre(7, 0).has_value());
}

TEST_F(CarouselModelTest, AListStartedAtItsLastRecordFillsBackwardAndScrollsToIt) {
    Model& carousel = MakeHorizontal(1000, 10, false);
    bool called = false;
    carousel.Init(
        MakeRecords(20, 200), false, [&] { called = true; }, 19);
    // Nothing follows record 19, so the view must be filled with the records before it, and at
    // least five are needed to cover 1000 units.
    std::vector<int> shown = Shown();
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown.back(), 19);
    for (std::size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k], shown[k - 1] + 1);
    Frames(4);
    EXPECT_TRUE(called);
    std::optional<float> last = ItemCentre(19, 0);
    ASSERT_TRUE(last.has_value());
    // The view is 1000 wide with its origin in the centre, so 500 is its right edge.
    float viewRight = ViewToScreen(view, {500, 0}).x;
    EXPECT_LE(*last, viewRight) << "the last record is in the view";
}

TEST_F(CarouselModelTest, RecyclingForwardAtTheLastRecordReportsTheEndAndMovesNothing) {
    Model& carousel = MakeHorizontal(1000, 10, false);
    // Init already makes items for all six records, so there is none left to bring in.
    carousel.Init(MakeRecords(6, 200), false);
    int updates = 0, ends = 0;
    carousel.swapUpdate = [&] { ++updates; };
    carousel.swapEnd = [&] { ++ends; };
    std::vector<int> before = Shown();
    EXPECT_FALSE(carousel.SwapForward().has_value());
    // The update callback is told even though nothing moved, along with the end callback.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Shown(), before);
}

TEST_F(CarouselModelTest, RecyclingKeepsThePictureStillWhileAListIsDragged) {
    MakeVertical(1000).Init(MakeRecords(1000, 100), false);
    // Without inertia the drag alone moves the content, so the expected step per frame is exact.
    scroller->SetInertia(false);
    Frames(2);
    auto e = Pointer(Centre());
    scroller->OnBeginDrag(e);
    std::map<int, float> previous;
    int swapsSeen = 0;
    int firstBefore = Shown().front();
    for (int frame = 0; frame < 240; ++frame) {
        e.position.y += 9.0f;  // pull the list up: later records come in from below
        scroller->OnDrag(e);
        Frames(1);
        std::map<int, float> now;
        for (int id : Shown()) {
            if (auto y = ItemCentre(id, 1)) now[id] = *y;
        }
        for (const auto& [id, y] : now) {
            auto was = previous.find(id);
            if (was != previous.end()) {
                // A record seen in two successive frames must move by just the 9 units of the
                // drag. Moving an item to the other end shifts the layout by a whole record, and
                // this fails if the content is not shifted back in the same frame.
                ASSERT_NEAR(y - was->second, 9.0f, 0.01f) << "record " << id << " frame " << frame;
            }
        }
        // The map is sorted by id, so its first key is the lowest id with a position; when it
        // changes, an item has been recycled.
        if (!previous.empty() && now.begin()->first != previous.begin()->first) ++swapsSeen;
        previous = std::move(now);
    }
    // The drag covers 240 times 9, or 2160 units. At 110 units a record that is about 19 records,
    // well above the 10 asked for.
    EXPECT_GT(swapsSeen, 10) << "items were recycled on the way";
    EXPECT_GT(Shown().front(), firstBefore + 10);
    ExpectNoItemLost();
}

TEST_F(CarouselModelTest, ALoopedStripDraggedPastItsLastItemGoesOnWithoutEnd) {
    MakeHorizontal(1000, 10, true).Init(MakeRecords(8, 200), false);
    scroller->SetInertia(false);
    Frames(2);
    auto e = Pointer(Centre());
    scroller->OnBeginDrag(e);
    float viewLeft = ViewToScreen(view, {-500, 0}).x, viewRight = ViewToScreen(view, {500, 0}).x;
    // 400 steps of 15 make 6000 units, while eight records of 210 make 1680, so the strip goes
    // round more than three times.
    for (int frame = 0; frame < 400; ++frame) {
        e.position.x -= 15.0f;
        scroller->OnDrag(e);
        Frames(1);
        Engine::Vector3 corners[4];
        static_cast<RectTransform*>(content)->GetWorldCorners(corners);
        // Corner 0 lies on the left edge and corner 2 on the right. The content must cover the
        // whole view in every frame, or a gap would be visible.
        ASSERT_LE(corners[0].x, viewLeft + 0.01f) << "frame " << frame;
        ASSERT_GE(corners[2].x, viewRight - 0.01f) << "frame " << frame;
    }
    std::vector<int> shown = Shown();
    for (std::size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k], (shown[k - 1] + 1) % 8);
}

TEST_F(CarouselModelTest, GridRowsHoldConsecutiveRecordsAfterScrolling) {
    MakeVertical(600, 3).Init(MakeRecords(300, 100), false);
    EXPECT_EQ(model->RowMultiplier(), 3);
    scroller->SetInertia(false);
    Frames(2);
    DragBy(scroller, Centre(), {0, 1500}, 100);
    Frames(2);
    std::vector<int> shown = Shown();
    // Recycling moves whole rows, so the item count stays a multiple of three and the first record
    // shown starts a row.
    ASSERT_EQ(shown.size() % 3, 0u);
    EXPECT_EQ(shown.front() % 3, 0);
    EXPECT_GT(shown.front(), 0);
    for (std::size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k], shown[k - 1] + 1);
    ExpectNoItemLost();
}

TEST_F(CarouselModelTest, BackwardSwapsNearTheStartOfAListKeepTheItemsOfAShortRow) {
    // Started at record 4 the rows are 4-6, 7-9...: the row before holds only 1-3, and then 0 alone.
    MakeVertical(600, 3).Init(MakeRecords(300, 100), false);
    // The helper above has already filled the carousel from record 0, so it is emptied and started
    // again at record 4.
    model->Clear();
    model->Init(MakeRecords(300, 100), false, {}, 4);
    Frames(2);
    // The number of items that exist after the fill. The swaps below may move items between used
    // and extra but must neither make nor lose any.
    std::size_t made = static_cast<std::size_t>(content->childCount());
    // The first swap brings in 1 to 3 and the second brings in 0 alone; the third finds nothing
    // before it.
    for (int k = 0; k < 3; ++k) model->SwapBackward();
    EXPECT_EQ(Shown().front(), 0);
    ExpectNoItemLost();
    EXPECT_EQ(model->ItemCount() + model->ExtraItemCount(), made);
    EXPECT_FALSE(model->SwapBackward().has_value()) << "at the first record";
    EXPECT_EQ(model->ItemCount() + model->ExtraItemCount(), made);
}

TEST_F(CarouselModelTest, AnEmptiedRecordListStopsRecyclingInsteadOfDividingByZero) {
    auto records = MakeRecords(50, 100);
    MakeVertical(1000).Init(records, false);
    Frames(2);
    records->clear();  // the caller's list, shared
    EXPECT_FALSE(model->SwapForward().has_value());
    EXPECT_FALSE(model->SwapBackward().has_value());
    EXPECT_FALSE(model->GetFirstIndex().has_value());
    // Goes through the scroller too, since a drag makes it ask for swaps by itself and those calls
    // must also cope with the empty list.
    DragBy(scroller, Centre(), {0, 800}, 20);
    Frames(30);
    EXPECT_EQ(model->ScrollTo({40, 100}, {}), nullptr);
}

TEST_F(CarouselModelTest, ScrollToFindsAShownRecordOrRefillsAndAnUnknownOneAnswersEmpty) {
    Model& carousel = MakeVertical(1000);
    carousel.Init(MakeRecords(500, 100), false);
    Frames(2);
    bool called = false;
    // Record 300 is far beyond the items made at the start, so the carousel has to refill around
    // it before it can scroll there.
    RectTransform* rect = carousel.ScrollTo({300, 100}, [&] { called = true; });
    ASSERT_NE(rect, nullptr);
    Frames(3);
    EXPECT_TRUE(called);
    EXPECT_TRUE(ItemCentre(300, 1).has_value());
    EXPECT_EQ(carousel.ScrollTo({9999, 100}, {}), nullptr);
}

TEST_F(CarouselModelTest, ScrollToEndsEvenWhenTheSwapHandlersNeverStop) {
    Model& carousel = MakeVertical(1000);
    carousel.Init(MakeRecords(500, 100), false);
    Frames(2);
    // Claims on every call that a swap moved things by 110 units, so a loop that runs until the
    // handler answers empty would never end.
    SwapHandler always = [] { return std::optional<Vector2>(Vector2(0, 110)); };
    scroller->SetSwapHandlers(always, always);
    bool called = false;
    scroller->ScrollTo(carousel.ItemAt(2)->Rect(), [&] { called = true; });
    Frames(2);
    EXPECT_TRUE(called);
}

TEST_F(CarouselModelTest, ReplacedRecordsShowAtOnceAndARemovedFirstRecordHasNoIndex) {
    Model& carousel = MakeHorizontal(1000, 10, false);
    auto records = MakeRecords(20, 200);
    carousel.Init(records, false);
    carousel.ReplaceData({2, 200}, {42, 200});
    // The replacement must reach both places: the shared list and the item that is showing the
    // record.
    EXPECT_EQ((*records)[2].Id, 42);
    EXPECT_EQ(carousel.ItemAt(2)->Data().Id, 42);
    // No record matches 99, so neither the list shown nor any item changes.
    carousel.ReplaceData({99, 200}, {7, 200});
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 42, 3, 4, 5}));
    EXPECT_EQ(carousel.GetFirstIndex(), 0);
    // The first item still shows record 0, which the list no longer has, so its index cannot be
    // found and the answer is empty.
    records->erase(records->begin());
    EXPECT_FALSE(carousel.GetFirstIndex().has_value());
    carousel.UpdateCurrentItems();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 42, 3, 4, 5})) << "each item shows its own record again";
}

TEST_F(CarouselModelTest, InitWithoutAListReportsIt) {
    Engine::Testing::LogCapture log;
    // A missing list is logged and leaves the carousel without items.
    MakeVertical(1000).Init(nullptr, false);
    EXPECT_TRUE(log.Contains("Null argument: data"));
    EXPECT_EQ(model->ItemCount(), 0u);
}

}  // namespace
}  // namespace Brimlow::Gui::Carousels
