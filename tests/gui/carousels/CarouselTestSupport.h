#pragma once
// Scaffolding for the carousel tests: a 1080-unit-wide canvas (1 unit per pixel), a view of a
// chosen size at its centre with a content carrying a line or grid layout, and direct drag
// calls on a scroller (screen pixels) so that distances are exact.

#include "engine/ui/UiTestSupport.h"
#include "gui/carousels/Carousel.h"
#include "gui/carousels/CarouselVerticalScroller.h"
#include "gui/carousels/ShowcaseItem.h"

namespace Brimlow::Gui::Carousels::Testing {

using Engine::RectTransform;
using Engine::Vector2;

class CarouselTest : public Engine::Testing::UiTest {
protected:
    using Records = std::shared_ptr<std::vector<ShowcaseRecord>>;

    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }

    // A view of `size` units centred on the canvas, with an empty content child.
    RectTransform* MakeView(Vector2 size) {
        RectTransform* view = MakeRect("View", canvas->transform(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), size);
        view->gameObject()->AddComponent<Engine::Image>();
        content = MakeRect("Content", view, Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), size);
        return view;
    }

    // A line layout on the content that sizes it to its items along `axis`.
    template <class TGroup>
    void AddLine(int axis, float spacing) {
        auto* group = content->gameObject()->AddComponent<TGroup>();
        group->SetSpacing(spacing);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        auto* fitter = content->gameObject()->AddComponent<Engine::ContentSizeFitter>();
        if (axis == 0)
            fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        else
            fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    }

    template <class TScroller>
    TScroller* MakeScroller(RectTransform* view, bool looped = false) {
        auto* scroller = view->gameObject()->AddComponent<TScroller>();
        scroller->SetLooped(looped);
        scroller->SetContent(content);
        return scroller;
    }

    static Records MakeRecords(int count, float size) {
        auto records = std::make_shared<std::vector<ShowcaseRecord>>();
        for (int id = 0; id < count; ++id) records->push_back({id, size});
        return records;
    }

    // The screen point of a local point of the view.
    static Vector2 ViewToScreen(RectTransform* view, Vector2 local) {
        return Vector2(view->TransformPoint(Engine::Vector3(local, 0.0f)));
    }

    Engine::PointerEventData Pointer(Vector2 screen, int finger = 0) {
        Engine::PointerEventData e(eventSystem);
        e.pointerId = finger;
        e.position = screen;
        e.dragging = true;
        return e;
    }
    // A drag of the scroller by `move` pixels from `from` in `steps` equal steps, a frame each.
    void DragBy(CarouselScroller* scroller, Vector2 from, Vector2 move, int steps, bool release = true) {
        auto e = Pointer(from);
        scroller->OnInitializePotentialDrag(e);
        scroller->OnBeginDrag(e);
        for (int k = 1; k <= steps; ++k) {
            e.position = from + move * (static_cast<float>(k) / static_cast<float>(steps));
            scroller->OnDrag(e);
            Frames(1);
        }
        if (release) scroller->OnEndDrag(e);
    }

    // The screen y (or x) of the centre of the item showing `id`, if an active item shows it.
    std::optional<float> ItemCentre(int id, int axis) const {
        for (int i = 0; i < content->childCount(); ++i) {
            auto* item = content->GetChild(i)->gameObject()->GetComponent<ShowcaseItem>();
            if (!item || !item->gameObject()->activeSelf() || item->Data().Id != id) continue;
            return CenterOnScreen(item)[axis];
        }
        return std::nullopt;
    }

    Engine::Canvas* canvas = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace Brimlow::Gui::Carousels::Testing
