/*
 * Forwards world-to-screen and screen-to-ray queries to the engine's current main camera, with a
 * fixed answer when there is none.
 */
#include "game/base/MainCameraView.h"

#include "engine/render/Camera.h"

namespace Rooftop::Ui {

const MainCameraView& MainCameraView::Get() {
    static const MainCameraView view;
    return view;
}

Engine::Vector3 MainCameraView::WorldToScreenPoint(Engine::Vector3 world) const {
    const Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : Engine::Vector3(0.0f, 0.0f, -1.0f);
}

void MainCameraView::ScreenPointToRay(Engine::Vector2 screen, Engine::Vector3& origin,
                                      Engine::Vector3& direction) const {
    const Engine::Camera* camera = Engine::Camera::main();
    // Without a camera the ray is a default Engine::Ray, so both outputs are still written.
    const Engine::Ray ray = camera ? camera->ScreenPointToRay({screen.x, screen.y, 0.0f}) : Engine::Ray();
    origin = ray.origin;
    direction = ray.direction;
}

}  // namespace Rooftop::Ui
