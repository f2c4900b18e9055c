#include "game/combat/templates/CombatTemplates.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/effects/ImpulseSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/bullets/BulletControler.h"
#include "game/combat/effects/Conffeti.h"
#include "game/combat/effects/FXController.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/gun/GunController.h"
#include "game/combat/health/HealthBarBuilder.h"
#include "game/combat/health/HealthBarUI.h"
#include "game/combat/templates/CombatLayers.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {

constexpr Color kGunMetal{0.22f, 0.24f, 0.27f, 1.0f};
constexpr Color kBarrelRed{0.80f, 0.10f, 0.08f, 1.0f};
constexpr Color kCrateWood{0.62f, 0.42f, 0.22f, 1.0f};
constexpr Color kBulletGlow{1.0f, 0.78f, 0.25f, 1.0f};
// The flash slot of a prop: drawn over the mesh, invisible at rest.
constexpr Color kFlashRest{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color kFlashColor{1.0f, 1.0f, 1.0f, 0.75f};

MeshRenderer* AddMesh(GameObject* go, PrimitiveType primitive, Color color, const char* shader = "Rooftop/Lit") {
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->Set(primitive, Material::Create(shader, color));
    return renderer;
}

GameObject* Child(GameObject* parent, const char* name, Vector3 localPosition, Vector3 localScale = Vector3(1.0f)) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(localScale);
    return go;
}

// A one-shot burst that announces its end (pooled effects return through it).
void ConfigureBurst(ParticleSystem& burst, float lifetime, FloatRange speed, FloatRange size, ColorRange color,
                    int count, float gravity) {
    burst.main.duration = 0.1f;
    burst.main.looping = false;
    burst.main.playOnAwake = true;  // a pooled effect plays each time it is handed out
    burst.main.startLifetime = {lifetime * 0.6f, lifetime};
    burst.main.startSpeed = speed;
    burst.main.startSize = size;
    burst.main.startColor = color;
    burst.main.gravityModifier = gravity;
    burst.main.simulationSpace = ParticleSimulationSpace::World;
    burst.main.stopAction = ParticleStopAction::Callback;
    burst.emission.rateOverTime = 0.0f;
    burst.emission.bursts = {ParticleBurst{0.0f, count, 1, 0.01f}};
    burst.shape.shapeType = ParticleShapeType::Sphere;
    burst.shape.radius = 0.2f;
    burst.colorOverLifetime.enabled = true;
    burst.sizeOverLifetime.enabled = true;
    burst.sizeOverLifetime.end = 0.2f;
    burst.material = Material::Create("Rooftop/ParticlesAdditive");
}

GameObject* BuildEffect(const std::string& path, float lifetime, FloatRange speed, FloatRange size, ColorRange color,
                        int count, float gravity) {
    GameObject* root = Resources::Registry().CreateTemplate(path);
    ConfigureBurst(*root->AddComponent<ParticleSystem>(), lifetime, speed, size, color, count, gravity);
    root->AddComponent<FXController>();
    return root;
}

// "fire" and "reload" drive three timed states: idle, firing, reloading (1 s at speed 1; the gun
// sets the speed so that it lasts the reload).
std::shared_ptr<const AnimatorController> GunAnimator() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Gun";
    for (const std::string& name : {GunController::Fire_Anim, GunController::Reload_Anim}) {
        AnimatorParameter parameter;
        parameter.name = name;
        parameter.nameHash = Animator::StringToHash(name);
        parameter.type = AnimatorParameterType::Bool;
        controller->parameters.push_back(parameter);
    }
    constexpr int fire = 0, reload = 1;
    constexpr int idleState = 0, fireState = 1, reloadState = 2;
    AnimatorLayer layer;
    layer.name = "Base Layer";
    for (const char* name : {"Idle", "Fire", "Reload"}) {
        AnimatorState state;
        state.name = name;
        state.nameHash = Animator::StringToHash(name);
        state.fullPathHash = Animator::StringToHash(std::string("Base Layer.") + name);
        state.loop = true;
        layer.states.push_back(state);
    }
    auto when = [](int destination, int parameter, AnimatorConditionMode mode) {
        AnimatorTransition t;
        t.destination = destination;
        t.conditions.push_back({mode, parameter, 0.0f});
        return t;
    };
    layer.anyStateTransitions.push_back(when(reloadState, reload, AnimatorConditionMode::If));
    layer.states[idleState].transitions.push_back(when(fireState, fire, AnimatorConditionMode::If));
    layer.states[fireState].transitions.push_back(when(idleState, fire, AnimatorConditionMode::IfNot));
    layer.states[reloadState].transitions.push_back(when(idleState, reload, AnimatorConditionMode::IfNot));
    controller->layers.push_back(std::move(layer));
    return controller;
}

void BuildGun() {
    GameObject* root = Resources::Registry().CreateTemplate(CombatTemplatePaths::Gun);
    auto* gun = root->AddComponent<GunController>();
    root->AddComponent<Animator>()->SetController(GunAnimator());
    // Sized for the narrow portrait view it sits in, close under the camera (a fifth of the width).
    constexpr float size = 0.6f;
    AddMesh(Child(root, "Body", Vector3(0.0f, 0.0f, 0.1f) * size, Vector3(0.22f, 0.26f, 0.7f) * size),
            PrimitiveType::Box, kGunMetal);
    GameObject* barrel = Child(root, "Barrel", Vector3(0.0f, 0.04f, 0.65f) * size, Vector3(0.09f, 0.2f, 0.09f) * size);
    barrel->transform()->SetLocalRotation(Math::Euler(90.0f, 0.0f, 0.0f));
    AddMesh(barrel, PrimitiveType::Cylinder, kGunMetal);
    GameObject* firePoint = Child(root, "FirePoint", Vector3(0.0f, 0.04f, 0.9f) * size);
    gun->GunFirePoint = firePoint->transform();
    auto* flash = firePoint->AddComponent<ParticleSystem>();
    ConfigureBurst(*flash, 0.08f, {1.0f * size, 3.0f * size}, {0.08f * size, 0.2f * size},
                   {{1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.1f, 1.0f}}, 8, 0.0f);
    flash->main.playOnAwake = false;
    flash->main.stopAction = ParticleStopAction::None;
    flash->main.simulationSpace = ParticleSimulationSpace::Local;
}

void BuildBullet() {
    GameObject* root = Resources::Registry().CreateTemplate(CombatTemplatePaths::Bullet);
    root->SetLayer(BulletLayer);
    root->transform()->SetLocalScale(Vector3(0.3f));
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(0.05f);
    body->SetUseGravity(false);
    body->SetDrag(0.0f);
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    root->AddComponent<SphereCollider>()->SetRadius(0.5f);
    AddMesh(root, PrimitiveType::Sphere, kBulletGlow, "Rooftop/Unlit");
    auto* trail = Child(root, "Trail", Vector3(0.0f))->AddComponent<TrailRenderer>();
    trail->time = 0.12f;
    trail->startWidth = 0.2f;
    trail->endWidth = 0.0f;
    trail->startColor = kBulletGlow;
    trail->endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    root->AddComponent<BulletControler>();
}

// A prop's look on `look`: its own colour in slot 0 and the flash slot drawn over it, flashed by
// the HitBlink on the prop's root.
void AddPropLook(GameObject* root, GameObject* look, PrimitiveType primitive, Color color) {
    auto* renderer = look->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Primitive(primitive));
    renderer->SetSharedMaterials(
        {Material::Create("Rooftop/Lit", color), Material::Create("Rooftop/Transparent", kFlashRest)});
    auto* blink = root->AddComponent<HitBlink>();
    blink->BlinkTime = 0.2f;
    blink->BlinkColor = kFlashColor;
}

// The bar over a barrel or crate, the size of a bot's, `height` above its foot.
Ui::HealthBarUI* PropBar(GameObject* root, float height) {
    Ui::HealthBarLook look;
    look.size = {1.1f, 0.15f};
    return Ui::MakeHealthBar(root->transform(), {0.0f, height, 0.0f}, look);
}

// Props are made inactive, so that a clone gets its record before it wakes.
GameObject* PropTemplate(const std::string& path) {
    GameObject* root = Resources::Registry().CreateTemplate(path);
    root->SetActive(false);
    root->SetLayer(PropLayer);
    return root;
}

void BuildBarrel() {
    GameObject* root = PropTemplate(CombatTemplatePaths::Barrel);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->SetRadius(0.4f);
    collider->SetHeight(1.2f);
    collider->SetCenter({0.0f, 0.6f, 0.0f});
    // The look sits on a child so the unit cylinder (2 high) is scaled to the barrel.
    AddPropLook(root, Child(root, "Look", {0.0f, 0.6f, 0.0f}, {0.8f, 0.6f, 0.8f}), PrimitiveType::Cylinder, kBarrelRed);
    auto* shake = root->AddComponent<ImpulseSource>();
    shake->defaultVelocity = {0.15f, -0.5f, 0.0f};
    shake->duration = 0.45f;
    root->AddComponent<ExplosiveController>()->HealthBar = PropBar(root, 1.6f);
}

void BuildCrate() {
    GameObject* root = PropTemplate(CombatTemplatePaths::Crate);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    root->AddComponent<BoxCollider>();
    AddPropLook(root, root, PrimitiveType::Box, kCrateWood);
    auto* obstacle = root->AddComponent<NavMeshObstacle>();
    obstacle->SetCarving(true);
    root->AddComponent<CrateController>()->HealthBar = PropBar(root, 1.0f);
}

void BuildConfetti() {
    GameObject* root = Resources::Registry().CreateTemplate(CombatTemplatePaths::Confetti);
    auto* particles = root->AddComponent<ParticleSystem>();
    // Slow enough under its light gravity to rise about half a view's height and drift down
    // again inside the view, from where the player rig places it.
    ConfigureBurst(*particles, 2.5f, {3.0f, 6.5f}, {0.12f, 0.3f}, {{1.0f, 0.25f, 0.4f, 1.0f}, {0.2f, 0.7f, 1.0f, 1.0f}},
                   160, 0.4f);
    particles->main.playOnAwake = false;
    particles->main.stopAction = ParticleStopAction::None;
    particles->shape.shapeType = ParticleShapeType::Cone;
    particles->shape.angle = 50.0f;
    particles->shape.radius = 1.5f;
    // It rides with the camera it is placed under, which flies on as the level ends.
    particles->main.simulationSpace = ParticleSimulationSpace::Local;
    particles->material = Material::Create("Rooftop/Particles");
    root->AddComponent<Conffeti>();
}

}  // namespace

void SetupCombatLayers() {
    LayerMask::SetLayerName(BulletLayer, "Bullet");
    LayerMask::SetLayerName(PropLayer, "Prop");
    Physics::IgnoreLayerCollision(BulletLayer, BulletLayer, true);
}

void RegisterCombatTemplates() {
    if (Resources::Load(CombatTemplatePaths::Gun)) return;
    SetupCombatLayers();
    BuildGun();
    BuildBullet();
    BuildEffect(CombatTemplatePaths::HitBurst, 0.5f, {2.0f, 6.0f}, {0.2f, 0.5f},
                {{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.35f, 0.05f, 1.0f}}, 24, 0.5f);
    BuildEffect(CombatTemplatePaths::BarrelBurst, 0.9f, {4.0f, 11.0f}, {0.4f, 1.1f},
                {{1.0f, 0.7f, 0.2f, 1.0f}, {0.9f, 0.2f, 0.05f, 1.0f}}, 64, 0.3f);
    BuildEffect(CombatTemplatePaths::CrateBreak, 0.8f, {2.0f, 5.0f}, {0.15f, 0.35f},
                {{0.70f, 0.50f, 0.28f, 1.0f}, {0.45f, 0.30f, 0.15f, 1.0f}}, 20, 1.0f);
    BuildConfetti();
    BuildBarrel();
    BuildCrate();
}

}  // namespace Rooftop::Combat
