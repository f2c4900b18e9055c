#pragma once
// The carousel page of the frameworks' showcase: a vertical list of 10,000 records, a looped
// horizontal strip, a grid of three columns, a chat history growing upward and a ring of
// cards, each a working carousel over ShowcaseItems. BuildCarouselShowcase fills a parent
// rectangle (anchored to its full size) and returns the component that owns the carousels.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "gui/carousels/CarouselHorizontalScroller.h"
#include "gui/carousels/CarouselVerticalScroller.h"
#include "gui/carousels/ChatCarousel.h"
#include "gui/carousels/CustomHorizontalScroller.h"
#include "gui/carousels/ShowcaseItem.h"

namespace Brimlow::Gui::Carousels {

class CarouselShowcase : public Engine::Behaviour {
public:
    using Records = std::shared_ptr<std::vector<ShowcaseRecord>>;
    static constexpr int kLongListRecords = 10000;

    CarouselShowcase() = default;
    // The carousels belong to the scene this page was built in: a copy starts empty.
    CarouselShowcase(const CarouselShowcase& other) : Engine::Behaviour(other) {}

    CarouselVerticalScroller* ListScroller() const { return _listScroller.Get(); }
    CarouselHorizontalScroller* StripScroller() const { return _stripScroller.Get(); }
    CarouselVerticalScroller* GridScroller() const { return _gridScroller.Get(); }
    CarouselChatScroller* ChatScroller() const { return _chatScroller.Get(); }
    CustomHorizontalScroller* Ring() const { return _ring.Get(); }
    Carousel<ShowcaseRecord>* List() const { return _list.get(); }
    Carousel<ShowcaseRecord>* Strip() const { return _strip.get(); }
    Carousel<ShowcaseRecord>* Grid() const { return _grid.get(); }
    ChatCarousel<ShowcaseRecord>* Chat() const { return _chat.get(); }
    // Adds a message to the chat history (the newest, at the bottom).
    void PostMessage();

protected:
    // The scrollers may outlive the page's carousels by a moment: they must not call into them.
    void OnDestroy() override;

private:
    friend CarouselShowcase* BuildCarouselShowcase(Engine::RectTransform* parent);
    void Build(Engine::RectTransform* parent);

    std::vector<std::unique_ptr<ShowcaseItemFactory>> _factories;
    Records _listRecords, _stripRecords, _gridRecords, _chatRecords;
    Engine::Ref<CarouselVerticalScroller> _listScroller;
    Engine::Ref<CarouselHorizontalScroller> _stripScroller;
    Engine::Ref<CarouselVerticalScroller> _gridScroller;
    Engine::Ref<CarouselChatScroller> _chatScroller;
    Engine::Ref<CustomHorizontalScroller> _ring;
    std::unique_ptr<Carousel<ShowcaseRecord>> _list, _strip, _grid;
    std::unique_ptr<ChatCarousel<ShowcaseRecord>> _chat;
    int _nextMessage = 0;
};

// Places the cards under its rectangle around a ring turned by a CustomHorizontalScroller on
// the same object: card k of n (in the order they were added) sits at angle 2 pi (k / n - value),
// the front one largest and drawn last, so that nearer cards cover the farther ones. A flick to
// the next card sets the magnet on it.
class RingCards : public Engine::UIBehaviour {
public:
    RingCards() = default;
    // The cards are those under the copy's own rectangle, taken at its start.
    RingCards(const RingCards& other) : Engine::UIBehaviour(other), RadiusX(other.RadiusX), RadiusY(other.RadiusY) {}
    float RadiusX = 300.0f;  // units
    float RadiusY = 40.0f;   // units

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Card {
        Engine::Ref<Engine::RectTransform> rect;
        float depth = 0.0f;  // 1 at the front, 0 at the back
    };
    std::vector<Card> _cards;       // in ring order
    std::vector<Card*> _drawOrder;  // farthest first; kept to sort without allocating
    float _placedAt = -1.0f;        // the ring value the cards were last placed for
};

// Builds the page under `parent`; null when `parent` is null.
CarouselShowcase* BuildCarouselShowcase(Engine::RectTransform* parent);

}  // namespace Brimlow::Gui::Carousels
