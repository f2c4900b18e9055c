#pragma once
// Scaffolding of the demo's tests: the demo scene built headless in a fresh Runtime (with the
// console captured from before the build), scripted touches, and screen points of figures.

#include <functional>
#include <memory>

#include "app/demo/DemoScene.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineTest.h"

namespace Rooftop::Demo::Testing {

using Engine::Testing::kFrame;

class DemoTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build(options());
    }
    virtual DemoOptions options() const { return {}; }

    // Builds the demo in a new Runtime (the one of SetUp the first time).
    void Rebuild(const DemoOptions& options) {
        demo = {};
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(settings());
        script.Clear();
        Build(options);
    }

    std::int64_t NextFrame() const { return runtime->time().frameCount + 1; }
    // A tap at `screen` (pixels) held for one frame, then `frames` frames.
    void TapAt(Engine::Vector2 screen, int frames = 3) {
        script.Tap(NextFrame(), screen, 1);
        Frames(frames);
    }
    // The screen point of a figure's chest.
    Engine::Vector2 ChestOnScreen(const DemoFigure& figure) const {
        Engine::Transform* spine = figure.transform()->Find("Hips/Spine");
        const Engine::Vector3 screen = demo.camera->WorldToScreenPoint(spine->TransformPoint({0.0f, 0.27f, 0.0f}));
        return {screen.x, screen.y};
    }
    // Steps frames until `done` holds (true) or `maxFrames` ran (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }

    Engine::Testing::LogCapture log;  // made before SetUp, so it hears the build
    Engine::ScriptedInput script;
    DemoScene demo;

private:
    void Build(const DemoOptions& options) {
        Engine::Input::System().AddSource(&script);
        demo = BuildDemoScene(options);
    }
};

}  // namespace Rooftop::Demo::Testing
