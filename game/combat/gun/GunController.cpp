#include "game/combat/gun/GunController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/EventManager.h"
#include "game/combat/effects/CombatFeedback.h"
#include "game/combat/explosives/ExplosionParams.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/gun/GunManager.h"

namespace Rooftop::Combat {

namespace {
const Engine::Vector3 kSlideOffset{0.5f, -0.5f, 0.0f};  // where StartAnim puts the gun, from its place
// The physics clock adds up float steps: 5 steps of 0.02 s fall short of 0.1 s by a few
// nanoseconds. Shots due within this many seconds fire now, so a rate that divides the step
// fires on the step it means.
constexpr double kClockTolerance = 1e-6;
constexpr float kArrivedWithin = 1e-4f;  // world units
}  // namespace

double GunConfig::ShotInterval() const {
    return CanFire() ? 1.0 / static_cast<double>(FireRate) : 0.0;
}

// The manager is stored on every call, but the component search runs only once, which suits a
// pooled gun that is spawned again.
void GunController::Init(GunManager* manager) {
    _manager = manager;
    if (_isInitialized) return;
    _isInitialized = true;
    _fx = GetComponentInChildren<Engine::ParticleSystem>(true);
    _renderers = GetComponentsInChildren<Engine::MeshRenderer>(true);
    _animationController = GetComponentInChildren<Engine::Animator>(true);
}

const GunConfig* GunController::Config() const {
    return _manager ? _manager->Config.get() : nullptr;
}

void GunController::SetAnim(const std::string& parameter, bool value) {
    if (_animationController) _animationController->SetBool(parameter, value);
}

void GunController::ShowGun() {
    for (Engine::MeshRenderer* r : _renderers) r->SetEnabled(true);
}

void GunController::HideGun() {
    for (Engine::MeshRenderer* r : _renderers) r->SetEnabled(false);
}

void GunController::StartAnim() {
    _isAnimated = true;
    transform()->SetPosition(transform()->position() + kSlideOffset);
}

void GunController::StopFire(bool reload) {
    _isFiring = false;
    _firingTime = 0.0;
    SetAnim(Fire_Anim, false);
    // A reload under way runs to its end: a tap while it runs must not start it over, or a player who
    // taps gets locked out of the gun for as long as they keep tapping.
    if (_currentClipSize <= 0 && reload && !_isReloading) StartReloading();
}

void GunController::StartReloading() {
    Flow::EventManager::TriggerEvent(Start_Reloading_Event);
    Feedback::PlaySound(Feedback::Sounds::GunReloading);
    Feedback::Haptic(Feedback::Pulse::Success);
    const GunConfig* config = Config();
    float reloadTime = config ? config->ReloadTime : 0.0f;
    _isReloading = true;
    // Lets Burst run again after an earlier one.
    _isExploded = false;
    _reloadTimer = reloadTime;
    // The reload clip is authored one second long: its speed makes it last the reload.
    if (_animationController) _animationController->speed = reloadTime;
    SetAnim(Reload_Anim, true);
}

void GunController::ResetGun() {
    const GunConfig* config = Config();
    _isAnimated = _isLaunched = false;
    _currentPathIndex = 0;
    _isFiring = _isReloading = false;
    _firingTime = 0.0;
    _currentClipSize = config ? config->ClipSize : 0;
    _reloadTimer = config ? config->ReloadTime : 0.0f;
    SetAnim(Reload_Anim, false);
    SetAnim(Fire_Anim, false);
    HideGun();
}

void GunController::FixedUpdate() {
    const GunConfig* config = Config();
    if (!config) return;
    float dt = Engine::Time::fixedDeltaTime();
    if (_isAnimated) {
        Engine::Transform* mount = transform()->parent();
        Engine::Vector3 target = mount ? mount->position() : transform()->position();
        Engine::Vector3 before = transform()->position();
        transform()->SetPosition(Engine::Math::MoveTowards(before, target, SlideSpeed * dt));
        // Arrived within a rounding of the mount: a child's world position read back after the
        // mount turned is seldom exactly its parent's, and an exact test left a gun that never fired.
        if (glm::distance(before, target) <= kArrivedWithin) _isAnimated = false;
        return;
    }
    if (_isReloading) {
        if (_reloadTimer >= 0.0f) {
            _reloadTimer -= dt;
        } else {
            _isReloading = false;
            if (_animationController) _animationController->speed = 1.0f;
            SetAnim(Reload_Anim, false);
            _currentClipSize = config->ClipSize;
            _reloadTimer = config->ReloadTime;
        }
    }
    if (!_isFiring) return;
    double clock = Engine::Time::timeAsDouble();
    if (clock + kClockTolerance < _firingTime) return;
    if (_currentClipSize > 0) {
        // A gun whose rate is not positive holds its fire instead of dividing by zero.
        if (!config->CanFire()) return;
        FireShot(clock);
        _currentClipSize -= 1;
        if (_currentClipSize > 0) return;
    }
    StopFire(true);
}

void GunController::FireShot(double clock) {
    // Counted from the current clock rather than from the time the shot was due, so a late shot
    // delays the next one instead of causing a catch-up burst.
    _firingTime = clock + Config()->ShotInterval();
    SetAnim(Fire_Anim, true);
    if (_fx) _fx->Play(true);
    Feedback::PlaySound(Feedback::Sounds::GunFire);
    Feedback::Haptic(Feedback::Pulse::Light);
    Engine::Vector3 muzzle = GunFirePoint ? GunFirePoint->position() : transform()->position();
    Flow::EventManager::TriggerEvent<Engine::Vector3>(Fire_Bullet_Event, muzzle);
}

// The gun keeps its world pose when it leaves its parent. StartReloading makes the manager forget
// it as the current gun, and OnGunLaunched then lists it among the launched ones.
void GunController::Launch() {
    Flow::EventManager::TriggerEvent<GunController*>(Gun_Launched_Event, this);
    transform()->SetParent(nullptr, true);
    _isLaunched = true;
    if (_manager && !_manager->IsReloading()) _manager->StartReloading();
    if (_manager) _manager->OnGunLaunched(this);
    _currentPathIndex = 0;
}

void GunController::SetPath(std::vector<Engine::Vector3> path) {
    _path.clear();
    _path = std::move(path);
}

void GunController::Burst() {
    if (_isExploded) return;
    const GunConfig* config = Config();
    Feedback::PlaySound(Feedback::Sounds::DynamiteExplosion);
    // Set before the event is raised, so a listener that calls Burst again gets nothing.
    _isExploded = true;
    Engine::Vector3 at = transform()->position();
    ExplosionParams params;
    params.Sender = this;
    params.Position = at;
    params.Radius = config ? config->DamageRadius : 0.0f;
    params.Damage = config ? config->Damage : 0;
    params.Force = config ? config->Force : 0.0f;
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, params);
    if (_manager) {
        _manager->SpawnFX(at);
        // Comes last because it returns this object to the pool; the position was copied
        // beforehand for the blast and the effect.
        _manager->DeSpawnGun(this);
    }
}

}  // namespace Rooftop::Combat
