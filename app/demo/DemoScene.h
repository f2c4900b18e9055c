#pragma once
// The scene of `rooftop --demo`: everything of the engine working together. Buildings whose
// roofs are joined by ramps, a crowd of articulated figures running from roof to roof, a tap
// that blasts a figure into a ragdoll with sparks and a sound (it stands up again a few seconds
// later), a drone drawing a trail, fog, a sun, and an interface with a click counter, a
// run/pause toggle and a speed slider. Works headless (null renderer), so tests can drive it
// frame by frame.
//   Rooftop::Demo::DemoScene demo = Rooftop::Demo::BuildDemoScene({});
//   runtime.RunFrames(600, 1.0 / 60.0);

#include <cstdint>
#include <memory>
#include <vector>

#include "app/demo/DemoDirector.h"
#include "app/demo/DemoFigure.h"
#include "app/demo/DemoHud.h"
#include "app/demo/Rooftops.h"
#include "engine/audio/AudioMixer.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Camera.h"

namespace Rooftop::Demo {

struct DemoOptions {
    std::uint32_t seed = 1;        // of the demo's random choices (spawn points, destinations)
    int figureCount = 8;           // figures on the roofs [Limit: 0..kMaxFigures]; others are clamped
    bool openAudioDevice = false;  // play through SDL's device; otherwise sound is only mixed on demand

    static constexpr int kMaxFigures = 32;
};

// Handles to what the demo is made of; empty when the scene could not be built.
struct DemoScene {
    Engine::Ref<Engine::Camera> camera;  // tagged "MainCamera"
    std::vector<Engine::Ref<DemoFigure>> figures;
    Engine::Ref<DemoDirector> director;
    Engine::Ref<BlastEffects> blast;
    Engine::Ref<Engine::TrailRenderer> trail;  // behind the drone
    DemoHud hud;
    std::shared_ptr<Engine::AudioMixer> mixer;  // "Demo": master, and "Effects" where the blasts play
    std::shared_ptr<const Rooftops> rooftops;

    // The button's click count (0 without a director).
    int clickCount() const;
    // Screen pixels (origin bottom left) of the solid title panel and the button, as laid out now.
    Engine::Rect labelPanelRect() const;
    Engine::Rect buttonRect() const;
};

// Builds the scene into the current Runtime's scene. Bakes the navigation mesh from the roofs
// and seeds Engine::Random with `options.seed`.
DemoScene BuildDemoScene(const DemoOptions& options = {});

}  // namespace Rooftop::Demo
