#pragma once
// An explosive barrel (also the charge inside a fire zombie's vest). It loses hit points to
// bullets and blasts in reach; when it gives, it bursts: haptic pulse, sound, burst effect,
// camera shake, and an "Explosion" broadcast that every bot, barrel and crate in reach answers
// inside the call, so a chain of barrels goes off depth-first within one frame. Each barrel
// explodes at most once until Reset(). Exploded barrels are inactive.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/combat/effects/OwnedEffects.h"
#include "game/combat/explosives/ExplosionParams.h"
#include "game/combat/explosives/PropPose.h"

namespace Engine {
class Collider;
struct Collision;
class ImpulseSource;
class Rigidbody;
}  // namespace Engine

namespace Rooftop::Ui {
class HealthBarUI;
}

namespace Rooftop::Combat {

class BulletControler;
class FXController;
class HitBlink;
struct ExplosiveConfig;

class ExplosiveController : public Engine::Behaviour {
public:
    static inline const std::string Explosion_Event = "Explosion";  // payload: ExplosionParams
    // Camera shake strength per unit of blast power.
    static constexpr float ShakePerPower = 0.001f;

    Engine::Ref<Ui::HealthBarUI> HealthBar;  // may be empty
    std::shared_ptr<ExplosiveConfig> Config;

    ExplosiveController() = default;
    // Authored fields only.
    ExplosiveController(const ExplosiveController& other)
        : Engine::Behaviour(other), HealthBar(other.HealthBar), Config(other.Config) {}

    // Bursts now (a dying fire zombie calls it with -0.1); `offset` lifts the effect, in units.
    void Explode(float offset);
    // Intact again at full hit points, back at its recorded pose, at rest.
    void Reset();
    // Takes damage (never below 0 hit points); true when the barrel should explode.
    bool TakeDamage(int damage);

    bool IsExploded() const { return _isExploded; }
    int CurrentHp() const { return _currentHp; }
    // The blast this barrel broadcasts.
    ExplosionParams Params() const;

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBulletHit(const Engine::Collision* collision, BulletControler* bullet);
    void OnExplode(ExplosionParams e);
    void OnFXStopped(FXController* fx);
    int MaxHp() const;

    bool _isExploded = false;
    Engine::Rigidbody* _body = nullptr;
    PropPose _startPose;
    int _currentHp = 0;
    Engine::Collider* _mainCollider = nullptr;
    HitBlink* _hitBlink = nullptr;
    Engine::ImpulseSource* _impulseSource = nullptr;
    OwnedEffects _effects;  // bursts, from the record's effect pool
};

}  // namespace Rooftop::Combat
