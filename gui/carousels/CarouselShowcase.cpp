/*
 * Fills a page with four scrolling carousels over generated records and a ring of eight cards. For
 * a carousel, Build makes a clipped view with a content child, adds layout to the content and a
 * scroller to the view, then joins scroller, factory and records in a carousel model. The
 * scrollers live on the page's objects, while the models, factories and records are held by the
 * showcase, so its teardown has to unhook the swap handlers. The ring works without records: its
 * scroller supplies one normalised value, which RingCards turns into card positions, scales and
 * drawing order in the late step.
 */
#include "gui/carousels/CarouselShowcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectMask2D.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"

namespace Brimlow::Gui::Carousels {

using Engine::Color;
using Engine::ContentSizeFitter;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

constexpr float kMargin = 12.0f;   // units between the panels
constexpr float kSpacing = 10.0f;  // units between items

// With stretched anchors the negative size delta makes the rectangle 24 units smaller than its
// anchor area on both axes. With point anchors the same delta would give a size of -24, so such
// callers set their own size afterwards.
RectTransform* MakeRect(const char* name, RectTransform* parent, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(Vector2(-2.0f * kMargin));
    rect->SetAnchoredPosition(Vector2(0.0f));
    return rect;
}

// A clipped, hit-testable view over the given part of the parent, with its content child.
RectTransform* MakeView(const char* name, RectTransform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        RectTransform*& content) {
    RectTransform* view = MakeRect(name, parent, anchorMin, anchorMax);
    view->gameObject()->AddComponent<Engine::Image>()->SetColor(Color(0.08f, 0.09f, 0.12f, 1.0f));
    view->gameObject()->AddComponent<Engine::RectMask2D>();
    GameObject* contentObject = GameObject::CreateWith<RectTransform>("Content", view);
    content = static_cast<RectTransform*>(contentObject->transform());
    // The fitter added later drives only the scrolling axis, so the other axis starts from the
    // view's size.
    Engine::Rect r = view->rect();
    content->SetSizeDelta({r.width, r.height});
    return view;
}

// Force-expand is off so that spare room does not stretch the gaps between items. The fitter sizes
// the content to its items along `axis` only: 0 is width, anything else height.
template <class TGroup>
TGroup* AddLine(RectTransform* content, int axis) {
    auto* group = content->gameObject()->AddComponent<TGroup>();
    group->SetSpacing(kSpacing);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    if (axis == 0)
        fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    else
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    return group;
}

// A positive `sizeStep` spreads the sizes over [size, size + sizeStep) in a repeatable way. With
// 70 and 90, ids 1, 2 and 3 add 37, 74 and 21, giving 107, 144 and 91. A zero step skips fmod,
// which would yield NaN.
CarouselShowcase::Records MakeRecords(int count, float size, float sizeStep = 0.0f) {
    auto records = std::make_shared<std::vector<ShowcaseRecord>>();
    // The 64 spare places let that many records be appended before the vector reallocates.
    records->reserve(static_cast<std::size_t>(count) + 64);
    for (int id = 0; id < count; ++id) {
        float extra = sizeStep > 0.0f ? std::fmod(static_cast<float>(id) * 37.0f, sizeStep) : 0.0f;
        records->push_back({id, size + extra});
    }
    return records;
}

}  // namespace

// Item sizes are taken from the view rectangles as they stand during this call, so the parent
// needs its real size beforehand.
void CarouselShowcase::Build(RectTransform* parent) {
    RectTransform* content = nullptr;

    // A long list down the left half.
    RectTransform* view = MakeView("LongList", parent, {0.0f, 0.36f}, {0.5f, 1.0f}, content);
    AddLine<Engine::VerticalLayoutGroup>(content, 1);
    _listScroller = view->gameObject()->AddComponent<CarouselVerticalScroller>();
    _listScroller->SetContent(content);
    // The model receives a raw pointer to the factory just pushed, and `_factories` stays the
    // owner. Later pushes may move the unique_ptrs but not the factories themselves, so earlier
    // pointers stay valid.
    _factories.push_back(std::make_unique<ShowcaseItemFactory>(false, view->rect().width));
    _list = std::make_unique<Carousel<ShowcaseRecord>>(_listScroller.Get(), _factories.back().get(), nullptr,
                                                       std::nullopt, 2);
    _listRecords = MakeRecords(kLongListRecords, 96.0f);
    _list->Init(_listRecords, false);

    // A grid of three columns down the right half.
    view = MakeView("Grid", parent, {0.5f, 0.36f}, {1.0f, 1.0f}, content);
    auto* grid = content->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    // Three cells and two gaps fill the width exactly: a view 320 units wide gives (320 - 20) / 3
    // = 100.
    float cell = (view->rect().width - 2.0f * kSpacing) / 3.0f;
    grid->SetCellSize(Vector2(cell));
    grid->SetSpacing(Vector2(kSpacing));
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    _gridScroller = view->gameObject()->AddComponent<CarouselVerticalScroller>();
    _gridScroller->SetContent(content);
    _factories.push_back(std::make_unique<ShowcaseItemFactory>(false, cell));
    _grid = std::make_unique<Carousel<ShowcaseRecord>>(_gridScroller.Get(), _factories.back().get());
    _gridRecords = MakeRecords(600, cell);
    _grid->Init(_gridRecords, false);

    // A looped strip across the middle.
    view = MakeView("LoopedStrip", parent, {0.0f, 0.22f}, {1.0f, 0.36f}, content);
    AddLine<Engine::HorizontalLayoutGroup>(content, 0);
    _stripScroller = view->gameObject()->AddComponent<CarouselHorizontalScroller>();
    _stripScroller->SetLooped(true);
    _stripScroller->SetContent(content);
    _factories.push_back(std::make_unique<ShowcaseItemFactory>(true, view->rect().height));
    _strip = std::make_unique<Carousel<ShowcaseRecord>>(_stripScroller.Get(), _factories.back().get());
    _stripRecords = MakeRecords(12, 180.0f);
    _strip->Init(_stripRecords, false);

    // A chat history growing upward, bottom left: the newest message (record 0) at the bottom.
    view = MakeView("Chat", parent, {0.0f, 0.0f}, {0.5f, 0.22f}, content);
    AddLine<Engine::VerticalLayoutGroup>(content, 1);
    _chatScroller = view->gameObject()->AddComponent<CarouselChatScroller>();
    _chatScroller->SetContent(content);
    _factories.push_back(std::make_unique<ShowcaseItemFactory>(false, view->rect().width));
    // Extra rows enough to cover the tallest message: recycling one must leave the view covered.
    _chat = std::make_unique<ChatCarousel<ShowcaseRecord>>(_chatScroller.Get(), _factories.back().get(), nullptr,
                                                           std::nullopt, 3);
    _chatRecords = MakeRecords(200, 70.0f, 90.0f);
    // Ids 0 to 199 are taken, so the first posted message gets 200.
    _nextMessage = static_cast<int>(_chatRecords->size());
    _chat->Init(_chatRecords, true);

    // A ring of cards, bottom right.
    RectTransform* ringRect = MakeRect("Ring", parent, {0.5f, 0.0f}, {1.0f, 0.22f});
    ringRect->gameObject()->AddComponent<Engine::Image>()->SetColor(Color(0.08f, 0.09f, 0.12f, 1.0f));
    _ring = ringRect->gameObject()->AddComponent<CustomHorizontalScroller>();
    _ring->HighVelocityThreshold = 0.6f;
    _ring->Inertia = 0.6f;
    _ring->MagnetPower = 0.05f;
    for (int k = 0; k < 8; ++k) {
        RectTransform* card = MakeRect(("Card" + std::to_string(k)).c_str(), ringRect, Vector2(0.5f), Vector2(0.5f));
        card->SetSizeDelta({110.0f, 150.0f});
        auto* image = card->gameObject()->AddComponent<Engine::Image>();
        image->SetColor(Color(0.3f + 0.08f * static_cast<float>(k), 0.5f, 0.9f - 0.08f * static_cast<float>(k), 1.0f));
        // Neither card nor label takes pointer hits, which leaves them to the ring's own image
        // behind.
        image->SetRaycastTarget(false);
        RectTransform* number = MakeRect("Label", card, Vector2(0.0f), Vector2(1.0f));
        number->SetSizeDelta(Vector2(0.0f));
        auto* label = number->gameObject()->AddComponent<Engine::Text>();
        label->SetText(std::to_string(k + 1));
        label->SetFontSize(56);
        label->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        label->SetAlignment(Engine::TextAnchor::MiddleCenter);
        label->SetRaycastTarget(false);
    }
    // Added after the cards, because RingCards::Start collects whatever children the ring has by
    // then.
    ringRect->gameObject()->AddComponent<RingCards>()->RadiusX = ringRect->rect().width * 0.38f;
}

void CarouselShowcase::OnDestroy() {
    // The handlers were installed by carousel models that die with this object, while a scroller
    // on another object may still run its late step. Clearing them keeps a scroller from calling
    // into a destroyed model.
    CarouselScroller* scrollers[] = {_listScroller.Get(), _stripScroller.Get(), _gridScroller.Get(),
                                     _chatScroller.Get()};
    for (CarouselScroller* scroller : scrollers) {
        if (scroller) scroller->SetSwapHandlers({}, {});
    }
    Engine::Behaviour::OnDestroy();
}

void CarouselShowcase::PostMessage() {
    // Before Build there is no chat, so the call does nothing and uses up no id.
    if (_chat) _chat->InsertNewMessage({_nextMessage++, 80.0f});
}

// A card's place in the ring is its child index at this moment. The cast is unchecked, so every
// child must have a RectTransform.
void RingCards::Start() {
    _cards.clear();
    for (Engine::Transform* child : transform()->children()) {
        _cards.push_back({Engine::Ref<RectTransform>(static_cast<RectTransform*>(child)), 0.0f});
    }
    // `_drawOrder` points into `_cards`, so it is filled only once that vector has stopped
    // growing. The -1 lies outside 0 to 1, which makes the first late step place the cards.
    _drawOrder.clear();
    _placedAt = -1.0f;
    for (Card& card : _cards) _drawOrder.push_back(&card);
    auto* ring = gameObject()->GetComponent<CustomHorizontalScroller>();
    const int cards = static_cast<int>(_cards.size());
    if (!ring || cards == 0) return;
    // The flick's direction turns one card; the magnet then holds it at the front.
    ring->ScrollToNext = [ring, cards](float direction) {
        // Snaps to the nearest card, then steps one against the direction. With 8 cards the step
        // is 0.125: a value of 0.30 rounds to 0.25, and direction 1 targets 0.125. From 0 the
        // target would be -0.125, hence the wrap.
        float step = 1.0f / static_cast<float>(cards);
        float current = std::round(ring->NormalizedValue / step) * step;
        ring->SetMagnetPosition(Wrap01(current - direction * step));
    };
}

void RingCards::LateUpdate() {
    auto* ring = gameObject()->GetComponent<CustomHorizontalScroller>();
    // A ring at rest leaves its cards alone (moving or scaling them makes the canvas rebuild them).
    if (!ring || _cards.empty() || ring->NormalizedValue == _placedAt) return;
    _placedAt = ring->NormalizedValue;
    constexpr float kTwoPi = 6.28318530718f;
    const float count = static_cast<float>(_cards.size());
    for (std::size_t k = 0; k < _cards.size(); ++k) {
        Card& card = _cards[k];
        // A card that is gone keeps its slot, so the others hold their angles.
        if (!card.rect) continue;
        // Card k is at the front when the value equals k / count. With 8 cards and a value of
        // 0.25, card 2 has angle 0, depth 1 and full scale; card 4 is a quarter turn on, at x =
        // RadiusX with depth 0.5 and scale 0.8; card 6 is at the back with depth 0 and scale 0.6.
        float angle = kTwoPi * (static_cast<float>(k) / count - ring->NormalizedValue);
        card.depth = 0.5f + 0.5f * std::cos(angle);
        card.rect->SetAnchoredPosition({RadiusX * std::sin(angle), -RadiusY * card.depth});
        float scale = 0.6f + 0.4f * card.depth;
        card.rect->SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
    }
    // Ties (cards mirrored about the front) keep ring order; std::sort needs no buffer.
    std::sort(_drawOrder.begin(), _drawOrder.end(),
              [](const Card* a, const Card* b) { return a->depth < b->depth || (a->depth == b->depth && a < b); });
    // Later siblings draw over earlier ones, so ascending depth puts the front card on top.
    // Indices are set from 0 upward so that a move does not disturb the slots already filled, and
    // unchanged ones are skipped to spare the canvas.
    for (std::size_t k = 0; k < _drawOrder.size(); ++k) {
        RectTransform* rect = _drawOrder[k]->rect.Get();
        if (rect && rect->GetSiblingIndex() != static_cast<int>(k)) rect->SetSiblingIndex(static_cast<int>(k));
    }
}

CarouselShowcase* BuildCarouselShowcase(RectTransform* parent) {
    if (!parent) return nullptr;
    RectTransform* page = MakeRect("CarouselPage", parent, Vector2(0.0f), Vector2(1.0f));
    // Cancels the margin from MakeRect so that the page fills its parent.
    page->SetSizeDelta(Vector2(0.0f));
    auto* showcase = page->gameObject()->AddComponent<CarouselShowcase>();
    showcase->Build(page);
    return showcase;
}

}  // namespace Brimlow::Gui::Carousels
