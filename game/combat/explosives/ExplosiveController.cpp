/*
 * Runs a barrel through damage, burst and reset. Bullet hits and explosions arrive as events while
 * it is enabled, pass a reach test and go through TakeDamage, which says whether Explode follows.
 * Explode broadcasts a blast that other barrels handle in the same way, so calls nest until
 * nothing more in reach gives way. The exploded flag ends that recursion, and Reset clears it and
 * makes the barrel active again.
 */
#include "game/combat/explosives/ExplosiveController.h"

#include "common/core/GamePoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/ImpulseSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/EventManager.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/bullets/BulletControler.h"
#include "game/combat/effects/CombatFeedback.h"
#include "game/combat/effects/FXController.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/PropDamage.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Combat {

using Quillon::Common::GamePoolManager;

void ExplosiveController::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(HealthBar);
}

int ExplosiveController::MaxHp() const {
    return Config ? Config->HP : 0;
}

void ExplosiveController::Awake() {
    _body = GetComponent<Engine::Rigidbody>();
    _mainCollider = GetComponent<Engine::Collider>();
    _hitBlink = GetComponent<HitBlink>();
    _impulseSource = GetComponent<Engine::ImpulseSource>();
    if (_hitBlink) BindBlinkMaterial(_hitBlink, GetComponentInChildren<Engine::MeshRenderer>(true));
    _startPose.Record(_body, *transform());
    _currentHp = MaxHp();
    if (HealthBar) HealthBar->UpdateHealth(MaxHp(), MaxHp(), false);
    _effects.Reserve(4);
}

void ExplosiveController::OnEnable() {
    Flow::EventManager::StartListening(BulletControler::Bullet_Hit_Event, this, &ExplosiveController::OnBulletHit);
    Flow::EventManager::StartListening(Explosion_Event, this, &ExplosiveController::OnExplode);
    Flow::EventManager::StartListening(FXController::EffectStopped_Event, this, &ExplosiveController::OnFXStopped);
    // The pool is fetched again at each enabling. Without a record or an effect template it is
    // null, and the barrel still explodes, just without a burst effect.
    _effects.SetPool(Config && Config->FXTemplate ? GamePoolManager::GetPool(Config->FXTemplate.Get()) : nullptr);
}

void ExplosiveController::OnDisable() {
    Flow::EventManager::StopListening(BulletControler::Bullet_Hit_Event, this, &ExplosiveController::OnBulletHit);
    Flow::EventManager::StopListening(Explosion_Event, this, &ExplosiveController::OnExplode);
    Flow::EventManager::StopListening(FXController::EffectStopped_Event, this, &ExplosiveController::OnFXStopped);
}

bool ExplosiveController::TakeDamage(int damage) {
    int r = TakePropDamage(_currentHp, damage, MaxHp(), HealthBar.Get(), _hitBlink);
    // The damage is taken in either case. With Destroyable clear the answer is true even if 9 of
    // 10 hit points remain; with it set, the hit points must reach 0.
    return (Config && !Config->Destroyable) || r <= 0;
}

void ExplosiveController::OnExplode(ExplosionParams e) {
    if (!e.Reaches(transform()->position())) return;
    // The barrel is still listening during its own broadcast and lies within its own radius, so it
    // hears its own blast; the sender test keeps that from setting it off.
    if (TakeDamage(e.Damage) && e.Sender != this) Explode(0.5f);
}

void ExplosiveController::OnBulletHit(const Engine::Collision* collision, BulletControler* bullet) {
    if (!BulletReaches(collision, *bullet, _mainCollider)) return;
    if (TakeDamage(bullet->Config()->BulletDamage)) Explode(0.5f);
}

// Without a record the radius is 0, and since the reach test is strict such a blast reaches
// nothing, not even a target at the same point.
ExplosionParams ExplosiveController::Params() const {
    ExplosionParams params;
    params.Sender = this;
    params.Position = transform()->position();
    params.Radius = Config ? Config->Radius : 0.0f;
    params.Damage = Config ? Config->Damage : 0;
    params.Force = Config ? Config->Power : 0.0f;
    return params;
}

void ExplosiveController::Explode(float offset) {
    if (_isExploded) return;
    Feedback::Haptic(Feedback::Pulse::Medium);
    Feedback::PlaySound(Config ? Config->Sound : Feedback::Sounds::BarrelExplosion);
    // The offset is a height: 0.5 puts the burst half a unit above the barrel, -0.1 slightly below
    // its origin.
    _effects.Spawn(transform()->position() + Engine::Vector3(0.0f, 1.0f, 0.0f) * offset);
    // A power of 500 gives a shake of 0.5.
    if (_impulseSource && Config) _impulseSource->GenerateImpulse(Config->Power * ShakePerPower);
    // Must be set before the broadcast. If barrel A sets off barrel B, B's blast comes back to A
    // inside A's own call; A then finds the flag set and returns, where otherwise the two would
    // call each other without end.
    _isExploded = true;
    // Everything in reach answers inside this call: a chain goes off depth-first in this frame.
    Flow::EventManager::TriggerEvent<ExplosionParams>(Explosion_Event, Params());
    // Deactivated after the broadcast. The barrel then stops listening, so its burst usually ends
    // unheard by it and returns to the pool through FXController.
    gameObject()->SetActive(false);
}

// The announcement covers effects of other owners too; TakeBack leaves those alone, so its result
// is not needed here.
void ExplosiveController::OnFXStopped(FXController* fx) {
    _effects.TakeBack(fx);
}

// The flag and hit points are restored before activation, so the barrel is already whole when it
// starts to hear bullets and blasts again.
void ExplosiveController::Reset() {
    _isExploded = false;
    _currentHp = MaxHp();
    // Bursts that stopped while the barrel was inactive went back to their pool by themselves.
    _effects.ForgetReturned();
    gameObject()->SetActive(true);
    _startPose.Restore(_body, *transform());
}

}  // namespace Rooftop::Combat
