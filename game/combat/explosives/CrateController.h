#pragma once
// A breakable crate on a roof. It loses hit points to bullets and blasts in reach, but only a
// bullet that strikes it, or a blast, breaks it: a crate merely within a bullet's radius is left
// at 0 hit points, unbroken. Broken, it plays its break effect, pays its coin reward once and
// stops drawing, blocking and carving the zombies' paths (it keeps listening). A crate without
// a record counts 5 hit points and pays nothing.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/combat/explosives/ExplosionParams.h"
#include "game/combat/explosives/PropPose.h"

namespace Engine {
class Collider;
struct Collision;
class MeshRenderer;
class NavMeshObstacle;
class Rigidbody;
}  // namespace Engine

namespace Quillon::Common {
class Pool;
}

namespace Rooftop::Ui {
class HealthBarUI;
}

namespace Rooftop::Combat {

class BulletControler;
class HitBlink;
struct CrateConfig;

class CrateController : public Engine::Behaviour {
public:
    std::shared_ptr<CrateConfig> Config;     // may be empty
    Engine::Ref<Ui::HealthBarUI> HealthBar;  // where the coin reward pops up; may be empty

    CrateController() = default;
    CrateController(const CrateController& other)
        : Engine::Behaviour(other), Config(other.Config), HealthBar(other.HealthBar) {}

    // Solid, visible, at full hit points and at its recorded pose again.
    void ResetCrate();
    // Takes damage (never below 0); true when no hit points are left.
    bool TakeDamage(int damage);
    // Breaks open and pays (once until reset).
    void Explode();

    bool IsExploded() const { return _isExploded; }
    int CurrentHp() const { return _currentHp; }
    int MaxHp() const;

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBulletHit(const Engine::Collision* collision, BulletControler* bullet);
    void OnExplode(ExplosionParams e);
    int RollReward() const;

    Engine::Collider* _mainCollider = nullptr;
    int _currentHp = 0;
    Quillon::Common::Pool* _fxPool = nullptr;
    PropPose _startPose;
    Engine::Rigidbody* _body = nullptr;
    bool _isExploded = false;
    bool _isDeSpawned = false;
    Engine::MeshRenderer* _renderer = nullptr;
    Engine::NavMeshObstacle* _obstacle = nullptr;
    HitBlink* _hitBlink = nullptr;
};

}  // namespace Rooftop::Combat
