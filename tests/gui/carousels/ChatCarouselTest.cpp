#include <map>

#include "gui/carousels/CarouselVerticalScroller.h"
#include "gui/carousels/ChatCarousel.h"
#include "tests/gui/carousels/CarouselTestSupport.h"

namespace Brimlow::Gui::Carousels {
namespace {

using Engine::Vector2;
using Testing::CarouselTest;

class ChatCarouselTest : public CarouselTest {
protected:
    using Chat = ChatCarousel<ShowcaseRecord>;

    // A 400 x 400 view over a history of `count` messages, record 0 the newest.
    // Messages of different heights need extra rows that cover the tallest one: recycling a
    // message must leave the view covered.
    void MakeChat(int count, bool varied) {
        view = MakeView({400, 400});
        AddLine<Engine::VerticalLayoutGroup>(1, 10);
        scroller = MakeScroller<CarouselChatScroller>(view);
        scroller->SetInertia(false);
        factory = std::make_unique<ShowcaseItemFactory>(false, 400.0f);
        chat = std::make_unique<Chat>(scroller, factory.get(), nullptr, std::nullopt, varied ? 3 : 1);
        records = MakeRecords(count, 80);
        if (varied) {
            for (auto& r : *records) r.Size = 60.0f + static_cast<float>((r.Id * 37) % 90);
        }
        chat->Init(records, true);
        Frames(2);
    }
    float ViewBottom() const { return ViewToScreen(view, {0, -200}).y; }
    // Screen y of the bottom edge of the item showing `id`.
    std::optional<float> BottomOf(int id) const {
        std::optional<float> centre = ItemCentre(id, 1);
        if (!centre) return std::nullopt;
        for (int i = 0; i < content->childCount(); ++i) {
            auto* item = content->GetChild(i)->gameObject()->GetComponent<ShowcaseItem>();
            if (item && item->gameObject()->activeSelf() && item->Data().Id == id)
                return *centre - item->Rect()->rect().height * 0.5f;
        }
        return std::nullopt;
    }

    Engine::RectTransform* view = nullptr;
    CarouselChatScroller* scroller = nullptr;
    std::unique_ptr<ShowcaseItemFactory> factory;
    std::unique_ptr<Chat> chat;
    Records records;
};

TEST_F(ChatCarouselTest, TheNewestMessageSitsAtTheBottomAndTheHistoryGrowsUpward) {
    MakeChat(50, false);
    ASSERT_TRUE(BottomOf(0).has_value());
    EXPECT_NEAR(*BottomOf(0), ViewBottom(), 0.01f);
    ASSERT_TRUE(BottomOf(1).has_value());
    // One message height of 80 plus the spacing of 10.
    EXPECT_NEAR(*BottomOf(1), *BottomOf(0) + 90.0f, 0.01f);
    EXPECT_EQ(chat->GetFirstVisibleElement()->Id, 0);
}

TEST_F(ChatCarouselTest, ANewMessageEntersAtTheBottom) {
    // Three messages take 3 * 80 + 2 * 10 = 260 of the 400 units, so this is a history shorter
    // than the view.
    MakeChat(3, false);
    chat->InsertNewMessage({100, 80});
    Frames(2);
    EXPECT_EQ(records->front().Id, 100);
    ASSERT_TRUE(BottomOf(100).has_value());
    EXPECT_NEAR(*BottomOf(100), ViewBottom(), 0.01f);
    EXPECT_NEAR(*BottomOf(0), ViewBottom() + 90.0f, 0.01f);

    MakeChat(60, false);
    chat->InsertNewMessage({200, 80});
    Frames(2);
    EXPECT_NEAR(*BottomOf(200), ViewBottom(), 0.01f) << "a long history moves its items one record toward the newest";
}

TEST_F(ChatCarouselTest, ScrollingThroughMessagesOfDifferentHeightsAndBackKeepsThePictureStill) {
    MakeChat(300, true);
    auto e = Pointer(ViewToScreen(view, {0, 0}));
    scroller->OnBeginDrag(e);
    std::map<int, float> previous;
    int deepest = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Pull the history down (older messages come in from the top), then back up.
        float step = frame < 200 ? -8.0f : 8.0f;
        e.position.y += step;
        scroller->OnDrag(e);
        Frames(1);
        std::map<int, float> now;
        for (std::size_t k = 0; k < chat->ItemCount(); ++k) {
            int id = chat->ItemAt(k)->Data().Id;
            if (auto y = ItemCentre(id, 1)) now[id] = *y;
            deepest = std::max(deepest, id);
        }
        for (const auto& [id, y] : now) {
            auto was = previous.find(id);
            if (was != previous.end()) {
                ASSERT_NEAR(y - was->second, step, 0.01f) << "message " << id << " frame " << frame;
            }
        }
        previous = std::move(now);
    }
    EXPECT_GT(deepest, 12) << "older messages were brought in";
    EXPECT_EQ(chat->GetFirstVisibleElement()->Id, 0) << "and the newest came back";
}

}  // namespace
}  // namespace Brimlow::Gui::Carousels
