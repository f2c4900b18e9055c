#pragma once
// Puts graphics quality management into the running scene: a "Quality Manager" object (which
// starts itself: stored choice or device score) and an "Image Effects" object with its copying
// camera and the developer capture tool. Returns the manager.

namespace Brimlow::GameGraphics {

class QualityManager;

QualityManager* PlaceGraphicsQuality();

}  // namespace Brimlow::GameGraphics
