#pragma once
// The item view of the carousel showcase: a tinted panel with a label, showing one
// `ShowcaseRecord` (an id and a height along the list). Its factory builds the view in code.
// Labels are short enough for a string's inline storage, so showing a record needs no heap.

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "gui/carousels/ICarouselItem.h"

namespace Brimlow::Gui::Carousels {

struct ShowcaseRecord {
    int Id = -1;
    float Size = 100.0f;  // units along the scroll axis
    friend bool operator==(const ShowcaseRecord&, const ShowcaseRecord&) = default;
};

class ShowcaseItem : public Engine::UIBehaviour, public ICarouselItem<ShowcaseRecord> {
public:
    ShowcaseItem() = default;
    ShowcaseItem(const ShowcaseItem&) = default;

    const ShowcaseRecord& Data() const override { return _data; }
    void SetData(const ShowcaseRecord& data) override { _data = data; }
    Engine::RectTransform* Rect() const override { return rectTransform(); }
    void Init(const ShowcaseRecord& data) override;
    void Clear() override { _data = ShowcaseRecord{}; }
    void Dispose() override {}

    // Whether the item sizes itself along x (a horizontal list) or y.
    bool Horizontal = false;
    Engine::Ref<Engine::Image> Background;
    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::LayoutElement> Layout;

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    ShowcaseRecord _data;
};

// Makes ShowcaseItems of a fixed size across the list (`cross` units) under the parent.
class ShowcaseItemFactory : public ICarouselFactory<ShowcaseRecord> {
public:
    ShowcaseItemFactory(bool horizontal, float cross) : _horizontal(horizontal), _cross(cross) {}
    ICarouselItem<ShowcaseRecord>* Create(Engine::RectTransform* parent) override;

private:
    bool _horizontal;
    float _cross;
};

}  // namespace Brimlow::Gui::Carousels
