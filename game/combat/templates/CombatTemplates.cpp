#include "game/combat/templates/CombatTemplates.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/effects/ImpulseSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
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
#include "game/combat/templates/CombatLooks.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {

// The flash slot of a prop: drawn over the mesh, invisible at rest.
constexpr Color kFlashRest{1.0f, 1.0f, 1.0f, 0.0f};

MeshRenderer* AddMesh(GameObject* go, PrimitiveType primitive, Color color, const char* shader = "Rooftop/Lit") {
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->Set(primitive, Material::Create(shader, color));
    return renderer;
}

// Position and scale are relative to the parent, so a parent's own scale multiplies both.
GameObject* Child(GameObject* parent, const char* name, Vector3 localPosition, Vector3 localScale = Vector3(1.0f)) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(localScale);
    return go;
}

// A one-shot burst that announces its end (pooled effects return through it).
void ConfigureBurst(ParticleSystem& burst, const BurstLook& look) {
    burst.main.duration = 0.1f;
    burst.main.looping = false;
    burst.main.playOnAwake = true;  // a pooled effect plays each time it is handed out
    burst.main.startLifetime = {look.lifetime * 0.6f, look.lifetime};
    burst.main.startSpeed = look.speed;
    burst.main.startSize = look.size;
    burst.main.startColor = look.colors;
    burst.main.gravityModifier = look.gravity;
    burst.main.simulationSpace = ParticleSimulationSpace::World;
    burst.main.stopAction = ParticleStopAction::Callback;
    burst.emission.rateOverTime = 0.0f;
    burst.emission.bursts = {ParticleBurst{0.0f, look.count, 1, 0.01f}};
    burst.shape.shapeType = ParticleShapeType::Sphere;
    burst.shape.radius = 0.2f;
    burst.colorOverLifetime.enabled = true;
    burst.sizeOverLifetime.enabled = true;
    burst.sizeOverLifetime.end = 0.2f;
    burst.material = Material::Create("Rooftop/ParticlesAdditive");
}

GameObject* BuildEffect(const std::string& path, const BurstLook& look) {
    GameObject* root = Resources::Registry().CreateTemplate(path);
    ConfigureBurst(*root->AddComponent<ParticleSystem>(), look);
    root->AddComponent<FXController>();
    return root;
}

// "fire" and "reload" drive three timed states: idle, firing, reloading (1 s at speed 1; the gun
// sets the speed so that it lasts the reload).
std::shared_ptr<const AnimatorController> GunAnimator() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Gun";
    // The order counts: conditions refer to parameters by index, so Fire_Anim must come first to
    // match `fire = 0` below, and Reload_Anim second.
    for (const std::string& name : {GunController::Fire_Anim, GunController::Reload_Anim}) {
        AnimatorParameter parameter;
        parameter.name = name;
        parameter.nameHash = Animator::StringToHash(name);
        parameter.type = AnimatorParameterType::Bool;
        controller->parameters.push_back(parameter);
    }
    constexpr int fire = 0, reload = 1;
    // Indices into layer.states, which is filled in the order of the name list below; change both
    // together.
    constexpr int idleState = 0, fireState = 1, reloadState = 2;
    AnimatorLayer layer;
    layer.name = "Base Layer";
    for (const char* name : {"Idle", "Fire", "Reload"}) {
        AnimatorState state;
        state.name = name;
        state.nameHash = Animator::StringToHash(name);
        // The full path is layer name, dot, state name, as in "Base Layer.Fire", so it must change
        // if the layer is renamed.
        state.fullPathHash = Animator::StringToHash(std::string("Base Layer.") + name);
        state.loop = true;
        layer.states.push_back(state);
    }
    // Builds a transition with a single condition. The 0.0f threshold has no effect, since If and
    // IfNot test a bool.
    auto when = [](int destination, int parameter, AnimatorConditionMode mode) {
        AnimatorTransition t;
        t.destination = destination;
        t.conditions.push_back({mode, parameter, 0.0f});
        return t;
    };
    // Leaves from any state, so a reload cuts into firing without passing through Idle. With
    // "fire" held throughout, the path is Fire, Reload when "reload" turns on, Idle when it turns
    // off, then Fire again.
    layer.anyStateTransitions.push_back(when(reloadState, reload, AnimatorConditionMode::If));
    layer.states[idleState].transitions.push_back(when(fireState, fire, AnimatorConditionMode::If));
    layer.states[fireState].transitions.push_back(when(idleState, fire, AnimatorConditionMode::IfNot));
    layer.states[reloadState].transitions.push_back(when(idleState, reload, AnimatorConditionMode::IfNot));
    controller->layers.push_back(std::move(layer));
    return controller;
}

// A pintle-mounted machine gun, as small as it can be and still read: spade grips at the back, a
// boxy receiver with its ammunition can, a barrel in a cooling jacket ending in a muzzle brake,
// and the post of its mount running down out of view. The muzzle (the fire point) sits where the
// shots have always left from, so the play is the same.
void BuildGun(const CombatLooks& looks) {
    GameObject* root = Resources::Registry().CreateTemplate(CombatTemplatePaths::Gun);
    auto* gun = root->AddComponent<GunController>();
    root->AddComponent<Animator>()->SetController(GunAnimator());
    const Vector3 muzzle{0.0f, 0.024f, 0.54f};  // units under the mount
    AddMesh(Child(root, "Receiver", {0.0f, 0.0f, 0.06f}, {0.07f, 0.08f, 0.26f}), PrimitiveType::Box, looks.gunMetal);
    AddMesh(Child(root, "Sight", {0.0f, 0.05f, 0.12f}, {0.012f, 0.03f, 0.012f}), PrimitiveType::Box, looks.gunMetal);
    AddMesh(Child(root, "Ammo can", {-0.062f, -0.012f, 0.05f}, {0.05f, 0.06f, 0.09f}), PrimitiveType::Box,
            looks.gunOlive);
    for (float side : {-1.0f, 1.0f}) {
        AddMesh(Child(root, "Grip", {side * 0.024f, -0.01f, -0.1f}, {0.014f, 0.05f, 0.014f}), PrimitiveType::Box,
                looks.gunMetal);
    }
    // The unit cylinder stands 2 high along y: turned to lie along z.
    auto tube = [&](const char* name, float radius, float from, float to, const Color& colour) {
        GameObject* go = Child(root, name, {muzzle.x, muzzle.y, 0.5f * (from + to)},
                               {2.0f * radius, 0.5f * (to - from), 2.0f * radius});
        go->transform()->SetLocalRotation(Math::Euler(90.0f, 0.0f, 0.0f));
        AddMesh(go, PrimitiveType::Cylinder, colour);
    };
    tube("Barrel", 0.014f, 0.19f, muzzle.z - 0.02f, looks.gunMetal);
    tube("Cooling jacket", 0.024f, 0.19f, 0.34f, looks.gunDark);
    tube("Muzzle brake", 0.022f, muzzle.z - 0.045f, muzzle.z, looks.gunDark);
    AddMesh(Child(root, "Mount post", {0.0f, -0.2f, 0.05f}, {0.03f, 0.32f, 0.03f}), PrimitiveType::Box, looks.gunDark);
    GameObject* firePoint = Child(root, "FirePoint", muzzle);
    gun->GunFirePoint = firePoint->transform();
    auto* flash = firePoint->AddComponent<ParticleSystem>();
    ConfigureBurst(*flash, looks.muzzleFlash);
    flash->main.playOnAwake = false;
    flash->main.stopAction = ParticleStopAction::None;
    flash->main.simulationSpace = ParticleSimulationSpace::Local;
}

void BuildBullet(const CombatLooks& looks) {
    GameObject* root = Resources::Registry().CreateTemplate(CombatTemplatePaths::Bullet);
    root->SetLayer(BulletLayer);
    root->transform()->SetLocalScale(Vector3(looks.bulletScale));
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(looks.bulletMass);
    body->SetUseGravity(false);
    body->SetDrag(0.0f);
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    root->AddComponent<SphereCollider>()->SetRadius(0.5f);
    AddMesh(root, PrimitiveType::Sphere, looks.bulletColor, "Rooftop/Unlit");
    auto* trail = Child(root, "Trail", Vector3(0.0f))->AddComponent<TrailRenderer>();
    trail->time = looks.trailTime;
    trail->startWidth = looks.trailWidth;
    trail->endWidth = 0.0f;
    trail->startColor = looks.bulletColor;
    trail->endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    root->AddComponent<BulletControler>();
}

// A prop's look on `look`: its own colour in slot 0 and the flash slot drawn over it, flashed by
// the HitBlink on the prop's root.
void AddPropLook(GameObject* root, GameObject* look, PrimitiveType primitive, Color color, const CombatLooks& looks,
                 float shadowRadius) {
    auto* renderer = look->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Primitive(primitive));
    renderer->SetSharedMaterials(
        {Material::Create("Rooftop/Lit", color), Material::Create("Rooftop/Transparent", kFlashRest)});
    auto* blink = root->AddComponent<HitBlink>();
    blink->BlinkTime = looks.flashTime;
    blink->BlinkColor = looks.flashColor;
    root->AddComponent<BlobShadow>()->radius = shadowRadius;  // sets it on the roof (High and up)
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

void BuildBarrel(const CombatLooks& looks) {
    GameObject* root = PropTemplate(CombatTemplatePaths::Barrel);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    const float r = looks.barrelRadius, h = looks.barrelHeight;
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->SetRadius(r);
    collider->SetHeight(h);
    collider->SetCenter({0.0f, 0.5f * h, 0.0f});
    // The look sits on a child so the unit cylinder (2 high) is scaled to the barrel.
    AddPropLook(root, Child(root, "Look", {0.0f, 0.5f * h, 0.0f}, {2.0f * r, 0.5f * h, 2.0f * r}),
                PrimitiveType::Cylinder, looks.barrelColor, looks, 1.3f * r);
    auto* shake = root->AddComponent<ImpulseSource>();
    shake->defaultVelocity = looks.barrelShake;
    shake->duration = looks.barrelShakeTime;
    root->AddComponent<ExplosiveController>()->HealthBar = PropBar(root, looks.barrelBarHeight);
}

void BuildCrate(const CombatLooks& looks) {
    GameObject* root = PropTemplate(CombatTemplatePaths::Crate);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    root->AddComponent<BoxCollider>();
    AddPropLook(root, root, PrimitiveType::Box, looks.crateColor, looks, 0.75f);
    auto* obstacle = root->AddComponent<NavMeshObstacle>();
    obstacle->SetCarving(true);
    root->AddComponent<CrateController>()->HealthBar = PropBar(root, looks.crateBarHeight);
}

void BuildConfetti(const CombatLooks& looks) {
    GameObject* root = Resources::Registry().CreateTemplate(CombatTemplatePaths::Confetti);
    auto* particles = root->AddComponent<ParticleSystem>();
    // Slow enough under its light gravity to rise about half a view's height and drift down
    // again inside the view, from where the player rig places it.
    ConfigureBurst(*particles, looks.confetti);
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
    // Changes only the pairing of bullets with bullets; how bullets meet props is left as it was.
    Physics::IgnoreLayerCollision(BulletLayer, BulletLayer, true);
}

void RegisterCombatTemplates(std::vector<std::string>* faults) {
    if (Resources::Load(CombatTemplatePaths::Gun)) return;
    SetupCombatLayers();
    std::vector<std::string> found;
    const CombatLooks looks = LoadCombatLooks(found);
    if (faults) faults->insert(faults->end(), found.begin(), found.end());
    BuildGun(looks);
    BuildBullet(looks);
    BuildEffect(CombatTemplatePaths::HitBurst, looks.hitBurst);
    BuildEffect(CombatTemplatePaths::BarrelBurst, looks.barrelBurst);
    BuildEffect(CombatTemplatePaths::CrateBreak, looks.crateBreak);
    BuildConfetti(looks);
    BuildBarrel(looks);
    BuildCrate(looks);
}

}  // namespace Rooftop::Combat
