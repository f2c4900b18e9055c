#include "game/combat/player/PlayerRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/effects/ImpulseListener.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/gun/GunManager.h"
#include "game/combat/player/AimController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerInput.h"
#include "game/combat/templates/CombatLayers.h"
#include "game/combat/templates/CombatTemplates.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {

// Where the gun sits in front of the camera, in the camera's space (units). A portrait view is
// narrow (about 0.35 units either side at this depth): the gun keeps inside it, low on the right,
// its muzzle high enough that shots at climbers clear the roof's edge.
const Vector3 kIdlePose{0.2f, -0.38f, 1.2f};
const Vector3 kAimPose{0.14f, -0.36f, 1.35f};
// The win confetti bursts upwards from below the middle of the view, over the roof.
const Vector3 kConfettiPose{0.0f, -3.0f, 9.0f};
// The helicopter the player rides, as much of it as a door gunner sees: the door's front pillar
// at the left edge of the view and the skid across the bottom of it.
// Looks only: no collider, nothing a shot could meet.
constexpr Color kAirframe{0.20f, 0.24f, 0.21f, 1.0f};
constexpr Color kAirframeDark{0.10f, 0.11f, 0.11f, 1.0f};
constexpr Color kCrosshairColor{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Color kInvisible{1.0f, 1.0f, 1.0f, 0.0f};

RectTransform* UiElement(const char* name, Transform* parent, Vector2 size, Color color, Image** image = nullptr) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetSizeDelta(size);
    auto* graphic = go->AddComponent<Image>();
    graphic->SetColor(color);
    graphic->SetRaycastTarget(false);  // the aiming interface never blocks a touch
    if (image) *image = graphic;
    return rect;
}

// A plus of four bars around an empty centre.
void CrosshairBars(Transform* crosshair) {
    const Vector2 bars[4] = {{0, 22}, {0, -22}, {22, 0}, {-22, 0}};
    for (Vector2 at : bars) {
        RectTransform* bar =
            UiElement("Bar", crosshair, at.x == 0.0f ? Vector2(6, 20) : Vector2(20, 6), kCrosshairColor);
        bar->SetAnchoredPosition(at);
    }
}

GameObject* AirframePart(const char* name, Transform* parent, PrimitiveType shape, Color color, Vector3 position,
                         Vector3 scale, Vector3 angles) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(Math::Euler(angles));
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshRenderer>()->Set(shape, Material::Create("Rooftop/Lit", color));
    return go;
}

// The pillar rides with the camera (camera space, units); the skid with the rig, level with the
// helicopter (rig space: the camera looks down across it).
void BuildAirframe(Transform* root, Transform* camera) {
    AirframePart("Door pillar", camera, PrimitiveType::Box, kAirframe, {-0.152f, -0.02f, 0.5f}, {0.05f, 0.9f, 0.035f},
                 {0.0f, 0.0f, -4.0f});
    AirframePart("Door seal", camera, PrimitiveType::Box, kAirframeDark, {-0.126f, -0.02f, 0.49f},
                 {0.008f, 0.9f, 0.03f}, {0.0f, 0.0f, -4.0f});
    AirframePart("Grab handle", camera, PrimitiveType::Box, kAirframeDark, {-0.118f, 0.06f, 0.48f},
                 {0.008f, 0.12f, 0.01f}, {0.0f, 0.0f, -4.0f});
    // The skid runs across the bottom of the view (the gunner looks out of the side door), its
    // upturned front end at the right; the unit cylinder stands 2 high along y.
    AirframePart("Skid", root, PrimitiveType::Cylinder, kAirframeDark, {-0.55f, -1.9f, 1.5f}, {0.07f, 0.6f, 0.07f},
                 {0.0f, 0.0f, 90.0f});
    AirframePart("Skid tip", root, PrimitiveType::Cylinder, kAirframeDark, {0.13f, -1.84f, 1.5f}, {0.07f, 0.1f, 0.07f},
                 {0.0f, 0.0f, -55.0f});
    AirframePart("Skid strut", root, PrimitiveType::Cylinder, kAirframe, {-0.75f, -1.55f, 1.45f}, {0.05f, 0.36f, 0.05f},
                 {-20.0f, 0.0f, -8.0f});
}

void BuildInterface(PlayerInput& input, const PlayerRigOptions& options) {
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Aim interface");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(options.CanvasSortingOrder);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    // Placed as the interface will drive it, so the crosshair's start position is on screen now.
    auto* root = static_cast<RectTransform*>(canvasObject->transform());
    float scale = scaler->ComputeScaleFactor(Screen::size(), Screen::dpi());
    root->SetSizeDelta(Screen::size() / scale);
    root->SetLocalScale(Vector3(scale));
    root->SetPosition({Screen::size().x * 0.5f, Screen::size().y * 0.5f, 0.0f});
    input.InterfaceScaler = root;
    RectTransform* area = UiElement("Crosshair area", root, Vector2(0.0f), kInvisible);
    area->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    area->SetSizeDelta(Vector2(0.0f));
    input.CrosshairArea = area;
    input.Crosshair = UiElement("Crosshair", root, {12, 12}, kCrosshairColor);
    CrosshairBars(input.Crosshair.Get());
    input.StickArea = UiElement("Stick area", root, {260, 260}, kInvisible);
    Image* knob = nullptr;
    UiElement("Stick", root, {110, 110}, kInvisible, &knob);
    input.Stick = knob;
}

}  // namespace

GameObject* BuildPlayerRig(std::shared_ptr<GunConfig> gun, const PlayerRigOptions& options) {
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);

    GameObject* cameraObject = GameObject::Create("Camera", root->transform());
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetLocalRotation(Math::Euler(options.CameraPitch, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = options.FieldOfView;
    cameraObject->AddComponent<ImpulseListener>();
    cameraObject->AddComponent<CameraController>()->Root = root->transform();

    BuildAirframe(root->transform(), cameraObject->transform());

    // The poses and the mount hang under the camera so that the gun stays in view.
    GameObject* idle = GameObject::Create("Idle pose", cameraObject->transform());
    idle->transform()->SetLocalPosition(kIdlePose);
    GameObject* aiming = GameObject::Create("Aim pose", cameraObject->transform());
    aiming->transform()->SetLocalPosition(kAimPose);
    auto* aim = GameObject::Create("Aim", root->transform())->AddComponent<AimController>();
    aim->IdlePos = idle->transform();
    aim->AimPos = aiming->transform();

    GameObject* mount = GameObject::Create("Gun mount", cameraObject->transform());
    mount->transform()->SetLocalPosition(kIdlePose);
    auto* manager = mount->AddComponent<GunManager>();
    manager->Config = std::move(gun);
    manager->Model = mount->transform();
    manager->IdlePose = idle->transform();

    if (GameObject* confetti = Resources::Load(CombatTemplatePaths::Confetti)) {
        Transform* burst = Scene::Current().Instantiate(confetti, cameraObject->transform())->transform();
        burst->SetLocalPosition(kConfettiPose);
        burst->SetLocalRotation(Math::Euler(-90.0f - options.CameraPitch, 0.0f, 0.0f));  // straight up in the world
    }

    auto* input = root->AddComponent<PlayerInput>();
    input->InputCamera = camera;
    input->RayMaxDistance = options.RayMaxDistance;
    // The base stays where the touch began, so the crosshair follows the finger's whole drag;
    // a floating base would keep it within the stick's reach of where it stood.
    input->IsStatic = true;
    // Everything the player can aim at: not the bullets themselves, nothing that ignores rays.
    input->TargetMask = LayerMask{Physics::DefaultRaycastLayers().value & ~(1u << BulletLayer)};
    BuildInterface(*input, options);

    root->AddComponent<PlayerController>();
    root->SetActive(true);
    return root;
}

}  // namespace Rooftop::Combat
