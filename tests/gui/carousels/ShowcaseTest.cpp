#include "gui/carousels/CarouselShowcase.h"
#include "tests/gui/carousels/CarouselTestSupport.h"

namespace Brimlow::Gui::Carousels {
namespace {

using Testing::CarouselTest;

TEST_F(CarouselTest, TheShowcasePageBuildsEveryCarouselAndTheyScroll) {
    EXPECT_EQ(BuildCarouselShowcase(nullptr), nullptr);
    CarouselShowcase* page = BuildCarouselShowcase(static_cast<Engine::RectTransform*>(canvas->transform()));
    ASSERT_NE(page, nullptr);
    Frames(4);
    EXPECT_EQ(page->List()->GetFirstIndex(), 0);
    EXPECT_LT(page->List()->ItemCount(), 30u) << "a few items for 10,000 records";
    EXPECT_EQ(page->Grid()->RowMultiplier(), 3);
    EXPECT_EQ(page->Chat()->GetFirstVisibleElement()->Id, 0);
    EXPECT_GT(page->Strip()->ItemCount(), 0u);

    page->ListScroller()->SetVelocity({0, 8000});
    page->GridScroller()->SetVelocity({0, 4000});
    page->StripScroller()->SetVelocity({-4000, 0});
    Frames(64);
    EXPECT_GT(*page->List()->GetFirstIndex(), 20);
    EXPECT_GT(*page->Grid()->GetFirstIndex(), 0);
    EXPECT_EQ(*page->Grid()->GetFirstIndex() % 3, 0);

    page->PostMessage();
    Frames(2);
    EXPECT_EQ(page->Chat()->GetFirstVisibleElement()->Id, 200) << "the new message is the newest shown";
    for (std::size_t k = 1; k < page->Chat()->ItemCount(); ++k) {
        EXPECT_EQ(page->Chat()->IndexAt(k), page->Chat()->IndexAt(k - 1) + 1) << "each message shown once, in order";
    }

    page->Ring()->NormalizedValue = 0.5f;
    page->Ring()->SetMagnetPosition(0.625f);
    Frames(200);
    EXPECT_NEAR(page->Ring()->NormalizedValue, 0.625f, 0.01f);
    Engine::Transform* ring = page->Ring()->transform();
    EXPECT_EQ(ring->GetChild(ring->childCount() - 1)->name(), "Card5")
        << "the front card (5 of 8 at 0.625) is drawn over the others";
    EXPECT_EQ(ring->GetChild(0)->name(), "Card1") << "the card opposite it is drawn first";
}

}  // namespace
}  // namespace Brimlow::Gui::Carousels
