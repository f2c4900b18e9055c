#pragma once
// The main camera as the interface toolkit sees it, for world-space canvases (health bars over
// bots, barrels and crates). It asks for the main camera at every use, so it stays right when
// the camera rig is rebuilt; without a main camera every point is behind the viewer.

#include "engine/ui/canvas/UiCamera.h"

namespace Rooftop::Ui {

class MainCameraView final : public Engine::IUiCamera {
public:
    // The one view, alive for the whole run (canvases keep a plain pointer to it).
    static const MainCameraView& Get();

    Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const override;
    void ScreenPointToRay(Engine::Vector2 screen, Engine::Vector3& origin, Engine::Vector3& direction) const override;
};

}  // namespace Rooftop::Ui
