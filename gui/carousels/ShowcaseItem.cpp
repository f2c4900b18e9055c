/*
 * Builds showcase item views and fills them with records. The factory creates a panel with a
 * stretched label and hands its components to a ShowcaseItem. Init then rewrites text, tint and
 * length each time a record is shown, without creating any objects, so one view can serve many
 * records.
 */
#include "gui/carousels/ShowcaseItem.h"

#include <charconv>

#include "engine/core/GameObject.h"

namespace Brimlow::Gui::Carousels {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;

// The defaulted copy constructor copies the references as they are, so each one has to go through
// the clone map. A new reference field needs its own line here.
void ShowcaseItem::RemapReferences(const Engine::CloneMap& map) {
    UIBehaviour::RemapReferences(map);
    map.Remap(Background);
    map.Remap(Label);
    map.Remap(Layout);
}

void ShowcaseItem::Init(const ShowcaseRecord& data) {
    _data = data;
    char digits[16] = {'#'};
    // The result needs no error check: a 32-bit id takes at most 11 characters, sign included, and
    // 15 are free after the '#'. Id 42 shows as "#42".
    auto written = std::to_chars(digits + 1, digits + sizeof digits, data.Id);
    if (Engine::Text* label = Label.Get()) label->SetText(std::string(digits, written.ptr));
    if (Engine::Image* background = Background.Get()) {
        // A hue stepping with the id, so that moving items are easy to follow.
        float t = static_cast<float>(data.Id % 12) / 12.0f;
        // Id 6 gives t = 0.5, so red 0.5 and blue 0.6. Ids 12 apart share a tint.
        background->SetColor(Color(0.25f + 0.5f * t, 0.45f, 0.85f - 0.5f * t, 1.0f));
    }
    if (Engine::LayoutElement* layout = Layout.Get()) {
        if (Horizontal) {
            layout->SetMinWidth(data.Size);
            layout->SetPreferredWidth(data.Size);
        } else {
            layout->SetMinHeight(data.Size);
            layout->SetPreferredHeight(data.Size);
        }
    }
    RectTransform* rect = Rect();
    // Sizes the rectangle directly as well, so that the length does not depend on a layout pass
    // having run.
    rect->SetSizeWithCurrentAnchors(Horizontal ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                    data.Size);
}

ICarouselItem<ShowcaseRecord>* ShowcaseItemFactory::Create(RectTransform* parent) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<RectTransform>("Item", parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    // The length of 100 is a placeholder until Init applies the record's Size, while the cross
    // size stays fixed.
    rect->SetSizeDelta(_horizontal ? Vector2(100.0f, _cross) : Vector2(_cross, 100.0f));
    auto* background = go->AddComponent<Engine::Image>();
    auto* layout = go->AddComponent<Engine::LayoutElement>();
    if (_horizontal)
        layout->SetPreferredHeight(_cross);
    else
        layout->SetPreferredWidth(_cross);

    Engine::GameObject* labelObject = Engine::GameObject::CreateWith<RectTransform>("Label", rect);
    auto* labelRect = static_cast<RectTransform*>(labelObject->transform());
    // Anchors at opposite corners with a zero size delta make the label follow the panel through
    // every later resize.
    labelRect->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    labelRect->SetSizeDelta(Vector2(0.0f));
    auto* label = labelObject->AddComponent<Engine::Text>();
    label->SetFontSize(28);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Color::White());

    auto* item = go->AddComponent<ShowcaseItem>();
    // Must be set before the first Init, which picks the axis to size from it.
    item->Horizontal = _horizontal;
    item->Background = background;
    item->Label = label;
    item->Layout = layout;
    return item;
}

}  // namespace Brimlow::Gui::Carousels
