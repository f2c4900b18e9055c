/*
 * Builds the demo's canvas in code and reports where its elements end up on the screen. Small
 * helpers each make one object from a Placement and nest into larger ones, and BuildDemoHud
 * collects the handles that others need in a DemoHud. No control gets a callback here, and the
 * toggle and speed labels start empty. A layout pass ends the build, so ScreenRectOf can be asked
 * straight away.
 */
#include "app/demo/DemoHud.h"

#include <algorithm>
#include <string>

#include "app/demo/DemoPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"

namespace Rooftop::Demo {

using namespace Engine;

namespace {

// Anchors are fractions of the parent and the size is added to the span between them. The title
// panel spans the full width with size -80, so it is 1080 - 80 = 1000 units wide; its pivot is its
// top edge, placed 40 below the screen's top, so it runs from 1880 down to 1740.
struct Placement {
    Vector2 anchorMin, anchorMax, pivot;
    Vector2 position;  // anchored position, reference units
    Vector2 size;      // size delta, reference units
};

// Covers the parent exactly: anchors at its corners and nothing added.
const Placement kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// The object is created with a RectTransform as its transform, which is what makes the cast below
// valid.
RectTransform* MakeRect(const std::string& name, Transform* parent, const Placement& p) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetAnchoredPosition(p.position);
    rect->SetSizeDelta(p.size);
    return rect;
}

// Leaves the image's raycast setting alone, so a purely decorative image must have it turned off
// by the caller, or it takes the taps meant for the control under it.
Image* MakeImage(const std::string& name, Transform* parent, const Placement& p, Color colour) {
    auto* image = MakeRect(name, parent, p)->gameObject()->AddComponent<Image>();
    image->SetColor(colour);
    return image;
}

Text* MakeText(const std::string& name, Transform* parent, const Placement& p, const std::string& text, int size,
               Color colour, TextAnchor alignment) {
    auto* label = MakeRect(name, parent, p)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);  // taps go to the control or panel behind
    return label;
}

// The track, with the fill and handle each inside an area that spans it.
Slider* MakeSlider(Transform* parent) {
    Image* track =
        MakeImage("Speed slider", parent, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {-80, 80}}, Palette::kSliderTrack);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = MakeRect("Fill Area", track->transform(), kFill);
    // Has no width of its own (both anchors at the left, size 0); what shows of it comes from the
    // slider it is handed to below.
    Image* fill = MakeImage("Fill", fillArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, Palette::kSliderFill);
    fill->SetRaycastTarget(false);
    RectTransform* handleArea = MakeRect("Handle Area", track->transform(), kFill);
    // The size adds 20 to the full height, so the handle stands 10 units proud of the 80-unit
    // track above and below.
    Image* handle =
        MakeImage("Handle", handleArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {50, 20}}, Palette::kSliderHandle);
    slider->SetFillRect(static_cast<RectTransform*>(fill->transform()));
    slider->SetHandleRect(static_cast<RectTransform*>(handle->transform()));
    return slider;
}

// A teal panel with a checkbox at its left and a label beside it.
void MakeToggle(Transform* parent, DemoHud& hud) {
    // Anchor and pivot are both the bottom right corner, so the right edge is at 1080 - 40 = 1040
    // and the left at 1040 - 480 = 560.
    Image* background =
        MakeImage("Run toggle", parent, {{1, 0}, {1, 0}, {1, 0}, {-40, 200}, {480, 160}}, Palette::kToggle);
    hud.toggle = background->gameObject()->AddComponent<Toggle>();
    Image* box = MakeImage("Box", background->transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 100}},
                           Palette::kSliderTrack);
    box->SetRaycastTarget(false);
    Image* check = MakeImage("Check", box->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64}},
                             Palette::kToggleCheck);
    check->SetRaycastTarget(false);
    // The check is the part the toggle shows and hides with its state; the box around it stays.
    hud.toggle->SetGraphic(check);
    Text* label =
        MakeText("Label", background->transform(), kFill, "", 52, Palette::kLabelText, TextAnchor::MiddleLeft);
    auto* labelRect = static_cast<RectTransform*>(label->transform());
    // The box takes 30..130 of the panel's 480 units, so the text starts 20 after it and ends at
    // 460.
    labelRect->SetOffsetMin({150, 0});  // right of the box
    labelRect->SetOffsetMax({-20, 0});
    hud.toggleLabel = label;
}

}  // namespace

DemoHud BuildDemoHud() {
    // Made only when there is none, so building into a scene that already handles input does not
    // add a second one.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    DemoHud hud;
    GameObject* root = GameObject::CreateWith<RectTransform>("Demo canvas");
    hud.canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // Scale is screen width / 1080: a screen 1440 pixels wide gives 1.33. A taller screen only
    // adds room in the middle, as the title hangs from the top and the controls stand on the
    // bottom.
    scaler->matchWidthOrHeight = 0.0f;  // the width governs, as on every phone
    root->AddComponent<GraphicRaycaster>();
    Transform* top = root->transform();

    Image* panel =
        MakeImage("Title panel", top, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 140}}, Palette::kLabelPanel);
    hud.labelPanel = panel;
    hud.label =
        MakeText("Title", panel->transform(), kFill, "Rooftop demo", 64, Palette::kLabelText, TextAnchor::MiddleCenter);

    Image* buttonImage = MakeImage("Clicker", top, {{0, 0}, {0, 0}, {0, 0}, {40, 200}, {480, 160}}, Palette::kButton);
    hud.button = buttonImage->gameObject()->AddComponent<Button>();
    hud.buttonLabel = MakeText("Label", buttonImage->transform(), kFill, "Clicks: 0", 56, Palette::kButtonText,
                               TextAnchor::MiddleCenter);

    MakeToggle(top, hud);

    hud.speedLabel = MakeText("Speed label", top, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 145}, {-80, 50}}, "", 40,
                              Palette::kLabelText, TextAnchor::MiddleLeft);
    hud.slider = MakeSlider(top);
    // Without this the rectangles would not be settled until the first frame.
    Canvas::ForceUpdateCanvases();
    return hud;
}

// An element whose transform is not a RectTransform also gives an empty rectangle. Corners 0 and 2
// are diagonal opposites, and taking the lesser and greater of each coordinate keeps width and
// height from going negative when the element is mirrored.
Rect ScreenRectOf(const Component* element) {
    const auto* rect = element ? dynamic_cast<const RectTransform*>(element->transform()) : nullptr;
    if (!rect) return {};
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
    const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Rooftop::Demo
