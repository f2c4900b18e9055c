/*
 * Runs a crate from its first hit to its reset. While enabled it listens for bullet hits and
 * explosions; both handlers test the reach, take the damage through TakeDamage and then decide
 * whether Explode may follow. Explode hides the crate and switches off its collider and obstacle
 * instead of deactivating the object, and ResetCrate undoes that. The hit points and the exploded
 * flag are the state these steps share.
 */
#include "game/combat/explosives/CrateController.h"

#include <cmath>

#include "common/core/GamePoolManager.h"
#include "common/core/Pool.h"
#include "engine/content/IntegerConversion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/EventManager.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/bullets/BulletControler.h"
#include "game/combat/effects/CombatFeedback.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/explosives/PropDamage.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Combat {

namespace {
const Engine::Vector3 kEffectLift{0.0f, 0.5f, 0.0f};  // the break effect rises from the crate's middle
}

void CrateController::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(HealthBar);
}

int CrateController::MaxHp() const {
    return Config ? Config->HP : CrateConfig::DefaultHP;
}

// The components are looked up once and may be absent, so later uses test them. The pose recorded
// here is the one ResetCrate restores.
void CrateController::Awake() {
    _renderer = GetComponent<Engine::MeshRenderer>();
    _body = GetComponent<Engine::Rigidbody>();
    _obstacle = GetComponent<Engine::NavMeshObstacle>();
    _mainCollider = GetComponent<Engine::Collider>();
    _hitBlink = GetComponent<HitBlink>();
    BindBlinkMaterial(_hitBlink, _renderer);
    _currentHp = MaxHp();
    if (HealthBar) HealthBar->UpdateHealth(_currentHp, MaxHp(), false);
    if (Config && Config->FXTemplate) _fxPool = Quillon::Common::GamePoolManager::GetPool(Config->FXTemplate.Get());
    _startPose.Record(_body, *transform());
}

void CrateController::OnEnable() {
    Flow::EventManager::StartListening(BulletControler::Bullet_Hit_Event, this, &CrateController::OnBulletHit);
    Flow::EventManager::StartListening(ExplosiveController::Explosion_Event, this, &CrateController::OnExplode);
}

void CrateController::OnDisable() {
    Flow::EventManager::StopListening(BulletControler::Bullet_Hit_Event, this, &CrateController::OnBulletHit);
    Flow::EventManager::StopListening(ExplosiveController::Explosion_Event, this, &CrateController::OnExplode);
}

bool CrateController::TakeDamage(int damage) {
    // With 5 hit points, 3 damage leaves 2 and gives false; 3 more leaves 0 and gives true. A
    // further hit at 0 gives true again, so Explode needs its own guard against repeats.
    return TakePropDamage(_currentHp, damage, MaxHp(), HealthBar.Get(), _hitBlink) <= 0;
}

void CrateController::OnExplode(ExplosionParams e) {
    if (!e.Reaches(transform()->position())) return;
    // TakeDamage stands first in the condition, so the hit points drop whoever sent the blast.
    if (TakeDamage(e.Damage) && e.Sender != this) Explode();
}

void CrateController::OnBulletHit(const Engine::Collision* collision, BulletControler* bullet) {
    if (!BulletReaches(collision, *bullet, _mainCollider)) return;
    // Near misses and direct strikes both cost hit points here. A crate brought to 0 by near
    // misses stays whole until the next direct bullet or blast in reach, which then breaks it
    // whatever its damage.
    if (!TakeDamage(bullet->Config()->BulletDamage)) return;
    // Only a bullet that struck this crate breaks it; one that merely lands near leaves it at 0.
    if (collision && collision->gameObject.Get() == gameObject()) Explode();
}

int CrateController::RollReward() const {
    if (!Config) return 0;
    const int low = Engine::SaturatingInteger<int>(std::ceil(Config->Reward.x));
    const int high = Engine::SaturatingInteger<int>(std::ceil(Config->Reward.y));
    // The upper bound is exclusive, hence the + 1: a range of 2.2 to 4.5 rounds up to 3 and 5, and
    // Range(3, 6) yields 3, 4 or 5. The sum is made in 64 bits so that the largest int does not
    // overflow before it is narrowed.
    return Engine::Random::Range(low, Engine::SaturatingNarrow<int>(std::int64_t{high} + 1));  // both ends included
}

void CrateController::Explode() {
    if (_isExploded) return;
    // Set before the effect and the payment, so a repeated call returns above and the reward is
    // paid once.
    _isExploded = true;
    // Spawned active; it goes back to its pool by itself when it stops.
    Engine::GameObject* fx = _fxPool ? _fxPool->Spawn() : nullptr;
    if (fx) fx->transform()->SetPosition(transform()->position() + kEffectLift);
    int reward = RollReward();
    // Without a health bar the reward pops up at the crate itself.
    Engine::Vector3 popUp = HealthBar ? HealthBar->transform()->position() : transform()->position();
    Feedback::PayReward(reward, popUp);
    Feedback::PlaySound(Feedback::Sounds::CrateDestroy);
    if (_renderer) _renderer->SetEnabled(false);
    if (_obstacle) _obstacle->SetEnabled(false);
    if (_mainCollider) _mainCollider->SetEnabled(false);
}

void CrateController::ResetCrate() {
    _isExploded = _isDeSpawned = false;
    // Without a record the crate counts its default hit points again, as at creation.
    _currentHp = MaxHp();
    if (_renderer) _renderer->SetEnabled(true);
    if (_obstacle) _obstacle->SetEnabled(true);
    if (_mainCollider) _mainCollider->SetEnabled(true);
    _startPose.Restore(_body, *transform());
}

}  // namespace Rooftop::Combat
