/*
 * Builds a world-space health bar in code as a small object tree: a root with the canvas,
 * billboard and HealthBarUI, below it a track with the slider, then a fill area and the fill.
 * MakeBarSlider makes the track and fill parts for whatever objects it is given, and MakeHealthBar
 * places them under an owner and wires the result into HealthBarUI.
 */
#include "game/combat/health/HealthBarBuilder.h"

#include "engine/ui/Ui.h"
#include "game/base/MainCameraView.h"
#include "game/combat/effects/Billboard.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Ui {

using namespace Engine;

namespace {

// Canvas units per world unit: the bar is laid out at 100 units across.
constexpr float kUnitsPerWorld = 100.0f;

RectTransform* Stretch(const std::string& name, Transform* parent, Vector2 inset) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    // With anchors on the parent's corners, the size delta is relative to the parent: an inset of
    // 2 gives -4, so a parent 100 wide yields a child 96 wide with 2 units free on each side.
    rect->SetSizeDelta(-2.0f * inset);
    return rect;
}

}  // namespace

// Hands the new fill image back through `fill`, so the caller can colour it. The slider only
// displays: it is not interactable, and neither image is a raycast target, so the bar doesn't
// catch pointer input.
Slider* MakeBarSlider(GameObject* trackObject, Transform* fillParent, Image*& fill) {
    auto* back = trackObject->AddComponent<Image>();
    back->SetColor({0.08f, 0.08f, 0.10f, 0.85f});
    back->SetRaycastTarget(false);
    auto* slider = trackObject->AddComponent<Slider>();
    slider->SetInteractable(false);
    slider->SetTransition(Selectable::Transition::None);
    GameObject* fillObject = GameObject::CreateWith<RectTransform>("Fill", fillParent);
    auto* fillRect = static_cast<RectTransform*>(fillObject->transform());
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    fill = fillObject->AddComponent<Image>();
    fill->SetRaycastTarget(false);
    slider->SetFillRect(fillRect);
    // Starts full without raising a change notification.
    slider->SetValueWithoutNotify(1.0f);
    return slider;
}

HealthBarUI* MakeHealthBar(Transform* owner, Vector3 localPosition, const HealthBarLook& look) {
    GameObject* root = GameObject::CreateWith<RectTransform>("Health bar", owner);
    auto* rootRect = static_cast<RectTransform*>(root->transform());
    // Size and scale cancel out: a look 1.2 wide becomes 120 canvas units, and the scale of 0.01
    // brings it back to 1.2 in the owner's space.
    rootRect->SetSizeDelta(look.size * kUnitsPerWorld);
    rootRect->SetLocalScale(Vector3(1.0f / kUnitsPerWorld));
    rootRect->SetLocalPosition(localPosition);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetWorldCamera(&MainCameraView::Get());
    root->AddComponent<Combat::Billboard>();

    // The slider's object is what shows and hides.
    RectTransform* track = Stretch("Bar", rootRect, {0, 0});
    Image* fill = nullptr;
    Slider* slider = MakeBarSlider(track->gameObject(), Stretch("Fill Area", track, {2.0f, 2.0f}), fill);

    auto* bar = root->AddComponent<HealthBarUI>();
    bar->HealthBar = slider;
    bar->Fill = fill;
    bar->ShowTime = look.showTime;
    fill->SetColor(bar->StartColor);
    // Hides the track, not the root, so the components on the root stay on an active object and
    // can show the bar later.
    track->gameObject()->SetActive(false);
    return bar;
}

}  // namespace Rooftop::Ui
