#pragma once
// The demo's colours (linear RGBA 0..1, as materials and interface graphics take them). The
// interface ones are solid and far apart from each other and from the scene behind them, so a
// screenshot can be checked for them where the layout puts them.

#include "engine/core/Math.h"

namespace Rooftop::Demo::Palette {

// Interface.
constexpr Engine::Color kLabelPanel{0.08f, 0.12f, 0.40f, 1.0f};  // deep blue behind the title
constexpr Engine::Color kLabelText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kButton{1.0f, 0.50f, 0.0f, 1.0f};  // orange
constexpr Engine::Color kButtonText{0.10f, 0.05f, 0.0f, 1.0f};
constexpr Engine::Color kToggle{0.0f, 0.55f, 0.45f, 1.0f};  // teal
constexpr Engine::Color kToggleCheck{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kSliderTrack{0.15f, 0.15f, 0.18f, 1.0f};
constexpr Engine::Color kSliderFill{0.95f, 0.80f, 0.10f, 1.0f};  // yellow
constexpr Engine::Color kSliderHandle{1.0f, 1.0f, 1.0f, 1.0f};

// Scene.
constexpr Engine::Color kRoofs[] = {
    {0.78f, 0.36f, 0.26f, 1.0f},  // terracotta
    {0.30f, 0.46f, 0.72f, 1.0f},  // slate blue
    {0.52f, 0.62f, 0.30f, 1.0f},  // olive
    {0.58f, 0.42f, 0.66f, 1.0f},  // lilac
};
constexpr Engine::Color kBridge{0.56f, 0.46f, 0.32f, 1.0f};  // planks
constexpr Engine::Color kGround{0.16f, 0.19f, 0.18f, 1.0f};  // asphalt
constexpr Engine::Color kSkin{0.48f, 0.70f, 0.38f, 1.0f};    // zombie green
constexpr Engine::Color kTrousers{0.22f, 0.24f, 0.34f, 1.0f};
constexpr Engine::Color kShirts[] = {
    {0.85f, 0.20f, 0.20f, 1.0f}, {0.95f, 0.85f, 0.25f, 1.0f}, {0.25f, 0.75f, 0.90f, 1.0f},
    {0.95f, 0.55f, 0.75f, 1.0f}, {0.90f, 0.90f, 0.90f, 1.0f}, {0.55f, 0.35f, 0.20f, 1.0f},
};
constexpr Engine::Color kDrone{0.20f, 0.22f, 0.24f, 1.0f};
constexpr Engine::Color kTrailHead{0.30f, 0.90f, 1.0f, 0.9f};
constexpr Engine::Color kTrailTail{0.30f, 0.90f, 1.0f, 0.0f};
constexpr Engine::Color kFog{0.70f, 0.78f, 0.88f, 1.0f};
constexpr Engine::Color kSun{1.0f, 0.95f, 0.85f, 1.0f};

}  // namespace Rooftop::Demo::Palette
