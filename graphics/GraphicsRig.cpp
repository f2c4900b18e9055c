/*
 * Assembles the effects object and the manager object, in that order, and hands back the manager.
 */
#include "graphics/GraphicsRig.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "graphics/ImageEffects.h"
#include "graphics/QualityManager.h"
#include "graphics/Screenshot.h"

namespace Brimlow::GameGraphics {

QualityManager* PlaceGraphicsQuality() {
    Engine::GameObject* effects = Engine::GameObject::Create("Image Effects");
    effects->AddComponent<Engine::Camera>()->depth = 100.0f;
    // Added after the camera because its OnEnable looks for one on the same object.
    effects->AddComponent<ImageEffects>();
    effects->AddComponent<Screenshot>();
    return Engine::GameObject::Create("Quality Manager")->AddComponent<QualityManager>();
}

}  // namespace Brimlow::GameGraphics
