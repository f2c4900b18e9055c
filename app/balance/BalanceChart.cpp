/*
 * Draws the win rates as interface elements on one canvas and captures a rendered frame to a file.
 * WriteChart opens the window, has Draw build the whole chart beneath a single root, then steps
 * the runtime until the capture reports back. Draw works in pixels from the bottom left: At turns
 * a level and a rate into a point, and Box, Segment and Label put elements there through Place.
 */
#include "app/balance/BalanceChart.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"

namespace Rooftop::Balance {
namespace {

using namespace Engine;

constexpr int kWidth = 1600, kHeight = 1000;
const Vector2 kPlotLow{140.0f, 120.0f}, kPlotHigh{1180.0f, 900.0f};  // pixels from the bottom left

// The skill picks the hue and the loadout its brightness. The clamp matters for the Top shade:
// Novice red 0.90 * 1.25 = 1.125 becomes 1.
Color SkillColour(Skill who, Loadout with) {
    Color base = who == Skill::Novice   ? Color(0.90f, 0.30f, 0.25f, 1.0f)
                 : who == Skill::Casual ? Color(0.95f, 0.70f, 0.15f, 1.0f)
                                        : Color(0.25f, 0.55f, 0.95f, 1.0f);
    const float shade = with == Loadout::Starting ? 0.55f : with == Loadout::Top ? 1.25f : 1.0f;
    return Color(std::min(1.0f, base.r * shade), std::min(1.0f, base.g * shade), std::min(1.0f, base.b * shade), 1.0f);
}

RectTransform* Place(Transform* parent, Vector2 centre, Vector2 size, float degrees = 0.0f) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Chart part", parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    // Both anchors at the parent's bottom left and a central pivot make the anchored position the
    // element's centre in pixels, and let a rotation turn it about that centre.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    rect->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    return rect;
}

void Box(Transform* parent, Vector2 low, Vector2 high, Color colour) {
    Place(parent, (low + high) * 0.5f, high - low)->gameObject()->AddComponent<Image>()->SetColor(colour);
}

void Segment(Transform* parent, Vector2 from, Vector2 to, float width, Color colour) {
    const Vector2 way = to - from;
    const float degrees = std::atan2(way.y, way.x) * 180.0f / 3.14159265f;
    // The bar is half a width longer than the distance, so consecutive segments overlap at their
    // joints. From (0, 0) to (30, 40) with width 7 it is 53.5 long and turned by about 53 degrees.
    Place(parent, (from + to) * 0.5f, {glm::length(way) + width * 0.5f, width}, degrees)
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor(colour);
}

void Label(Transform* parent, Vector2 centre, Vector2 size, const std::string& text, int fontSize, TextAnchor anchor) {
    auto* label = Place(parent, centre, size)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(Color(0.92f, 0.92f, 0.92f, 1.0f));
    label->SetAlignment(anchor);
}

// Level 1 falls on the left edge and the last level on the right; a single level sits in the
// middle, which also avoids dividing by zero. Level 3 of 5 at 50 percent gives (660, 510).
Vector2 At(int level, int levels, double rate) {
    const float x = levels > 1 ? static_cast<float>(level - 1) / static_cast<float>(levels - 1) : 0.5f;
    return kPlotLow + (kPlotHigh - kPlotLow) * Vector2(x, static_cast<float>(rate / 100.0));
}

void Draw(Transform* root, const std::vector<BalanceRow>& rows, int levels, int seeds) {
    Box(root, {0, 0}, {static_cast<float>(kWidth), static_cast<float>(kHeight)}, Color(0.10f, 0.11f, 0.13f, 1.0f));
    for (int p = 0; p <= 100; p += 20) {
        const Vector2 y = At(1, levels, p);
        Box(root, {kPlotLow.x, y.y - 1.0f}, {kPlotHigh.x, y.y + 1.0f}, Color(0.3f, 0.3f, 0.33f, 1.0f));
        Label(root, {kPlotLow.x - 55.0f, y.y}, {100, 40}, std::to_string(p) + "%", 26, TextAnchor::MiddleRight);
    }
    for (int level = 1; level <= levels; ++level) {
        const Vector2 x = At(level, levels, 0.0);
        Label(root, {x.x, kPlotLow.y - 35.0f}, {60, 40}, std::to_string(level), 26, TextAnchor::MiddleCenter);
    }
    Label(root, {(kPlotLow.x + kPlotHigh.x) * 0.5f, 40.0f}, {600, 40}, "level", 28, TextAnchor::MiddleCenter);
    Label(root, {(kPlotLow.x + kPlotHigh.x) * 0.5f, 955.0f}, {1100, 50},
          "First-try win rate by level (" + std::to_string(seeds) + " seeds)", 34, TextAnchor::MiddleCenter);
    float legendY = 860.0f;
    for (Skill who : kSkills) {
        for (Loadout with : kLoadouts) {
            const Color colour = SkillColour(who, with);
            const float width = with == Loadout::Progression ? 7.0f : 3.5f;
            // Starts empty for each series, so no line joins one series to another.
            const BalanceRow* previous = nullptr;
            for (int level = 1; level <= levels; ++level) {
                const BalanceRow* row = FindRow(rows, who, with, level);
                // A level without a row leaves no gap in the line: with rows for levels 2 and 4
                // only, one segment joins them directly.
                if (!row) continue;
                const Vector2 here = At(level, levels, row->WinRate());
                // The square marker is twice the line width across: 14 pixels for Progression, 7
                // for the others.
                Box(root, here - Vector2(width), here + Vector2(width), colour);
                if (previous) Segment(root, At(previous->Level, levels, previous->WinRate()), here, width, colour);
                previous = row;
            }
            Segment(root, {1220.0f, legendY}, {1280.0f, legendY}, width, colour);
            Label(root, {1430.0f, legendY}, {280, 40}, std::string(SkillName(who)) + ", " + LoadoutName(with), 26,
                  TextAnchor::MiddleLeft);
            legendY -= 50.0f;
        }
    }
}

}  // namespace

bool WriteChart(const std::vector<BalanceRow>& rows, int levels, int seeds, const std::string& path) {
    Runtime runtime{RuntimeSettings{}};
    Renderer& renderer = runtime.Service<Renderer>();
    WindowSettings window;
    window.title = "Rooftop balance";
    window.logicalWidth = kWidth;
    window.logicalHeight = kHeight;
    window.fitToDesktop = false;
    window.resizable = false;
    if (!renderer.OpenWindow(window)) {
        std::fprintf(stderr, "rooftop: no window could be opened for the chart\n");
        return false;
    }
    GameObject* root = GameObject::CreateWith<RectTransform>("Balance chart");
    root->AddComponent<Canvas>();
    Draw(root->transform(), rows, levels, seeds);
    Canvas::ForceUpdateCanvases();
    constexpr std::int64_t kShotFrame = 2;
    bool done = false, ok = false;
    // done says that the callback ran, ok what it reported. If it has not run within the ten steps
    // below, ok is still false and the chart counts as not written.
    renderer.RequestCapture(path, kShotFrame, [&](bool written) {
        done = true;
        ok = written;
    });
    for (int frame = 0; frame < 10 && !done; ++frame) runtime.Step(1.0 / 60.0);
    runtime.Quit();
    if (!ok) std::fprintf(stderr, "rooftop: the chart %s was not written\n", path.c_str());
    return ok;
}

}  // namespace Rooftop::Balance
