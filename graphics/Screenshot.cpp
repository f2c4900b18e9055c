/*
 * Polls two keys once a frame and turns them into a time-scale switch or a capture request.
 * Capture hands the path to the renderer and returns it without knowing the outcome, which reaches
 * the callback.
 */
#include "graphics/Screenshot.h"

#include <cmath>
#include <filesystem>

#include "common/core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

namespace Brimlow::GameGraphics {

void Screenshot::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) TogglePause();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Return)) Capture();
}

void Screenshot::TogglePause() {
    paused = !paused;
    Engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
}

std::string Screenshot::NextFileName() const {
    const auto seconds = static_cast<long long>(std::floor(Quillon::Common::Misc::Utils::Time::SecondsNow()));
    // With counter 1, a 1080 by 1920 screen and 75.9 seconds, this gives
    // "Screen2_1080x1920_75.png".
    return "Screen" + std::to_string(counter + 1) + "_" + std::to_string(Engine::Screen::width()) + "x" +
           std::to_string(Engine::Screen::height()) + "_" + std::to_string(seconds) + ".png";
}

std::string Screenshot::Capture() {
    const std::string name = NextFileName();
    // The name is built before this step. The number is used up even if the write fails.
    ++counter;
    const std::string dir = folder.empty() ? Engine::Application::persistentDataPath() : folder;
    const std::string path = dir.empty() ? name : (std::filesystem::path(dir) / name).string();
    // The callback owns a copy of the name and does not hold this component, so it may run after
    // either is gone.
    Engine::Service<Engine::Renderer>().RequestCapture(path, Engine::Time::frameCount(), [name](bool ok) {
        if (ok) {
            Engine::Debug::Log("Screenshot " + name + " saved.");
        } else {
            Engine::Debug::LogError("Screenshot " + name + " was not written.");
        }
    });
    return path;
}

}  // namespace Brimlow::GameGraphics
