#pragma once
// Test scaffolding for the interface toolkit: a portrait screen, an event system, scripted
// touches, and builders for canvases and elements.

#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace Engine::Testing {

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1080, 1920);
        Input::System().AddSource(&script);
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A screen-space canvas scaled against 1080 x 1920 by width, hit-testable.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        go->AddComponent<CanvasScaler>();
        go->AddComponent<GraphicRaycaster>();
        Canvas::ForceUpdateCanvases();
        return canvas;
    }

    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot = Vector2(0.5f)) {
        auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(anchoredPosition);
        rt->SetSizeDelta(sizeDelta);
        return rt;
    }

    // A fixed-size image centred at `position` (reference units from the parent's centre).
    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        RectTransform* rt = MakeRect(name, parent, Vector2(0.5f), Vector2(0.5f), position, size);
        return rt->gameObject()->AddComponent<Image>();
    }

    static RectTransform* Rt(Component* c) { return static_cast<RectTransform*>(c->transform()); }
    // The screen point of a rectangle's centre.
    static Vector2 CenterOnScreen(Component* c) {
        Vector3 corners[4];
        Rt(c)->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    std::int64_t NextFrame() const { return runtime->time().frameCount + 1; }

    ScriptedInput script;
    EventSystem* eventSystem = nullptr;
};

}  // namespace Engine::Testing
