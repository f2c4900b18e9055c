#pragma once
// One explosive bullet of the player's gun (the name keeps the game's historic spelling). Set up
// between the muzzle and the aim point, it flies straight at constant speed, grows from a quarter
// of its size to full size over its first 5 units, and ends when it collides with anything or
// has flown its despawn distance. Either way it goes back to its pool first and then announces
// "BulletHit" exactly once, with the collision (null when it expired in flight) and itself.
// The bullet damages nothing itself: every listener measures its own distance to the hit point.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {
struct Collision;
class Rigidbody;
class TrailRenderer;
}  // namespace Engine

namespace Rooftop::Combat {

struct BulletConfig;

class BulletControler : public Engine::Behaviour {
public:
    // Payloads: const Engine::Collision* (null without a collision), BulletControler*.
    static inline const std::string Bullet_Hit_Event = "BulletHit";
    // Units of flight over which the bullet grows to full size.
    static constexpr float GrowDistance = 5.0f;

    BulletControler() = default;
    // Authored nothing: the clone reads its own body and trail when created.
    BulletControler(const BulletControler& other) : Engine::Behaviour(other) {}

    void SetupBullet(std::shared_ptr<BulletConfig> bulletConfig, Engine::Vector3 origin, Engine::Vector3 destination);
    void LaunchBullet() { _isLaunched = true; }
    // Hides the trail for one frame and clears it.
    void ResetTrail();

    // The record in force (read by every listener of "BulletHit").
    const std::shared_ptr<BulletConfig>& Config() const { return _config; }
    bool IsLaunched() const { return _isLaunched; }
    Engine::Vector3 position() const;
    // Where listeners measure from: the collision's first contact, else the bullet's position.
    static Engine::Vector3 HitPoint(const Engine::Collision* collision, const BulletControler& bullet);
    // The size factor after `distance` units of flight: 0.25 at the muzzle, 1 from 5 units on.
    static float ScaleAt(float distance);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnDisable() override;

private:
    void ApplyScale(float factor);
    // Back to the pool, then the announcement.
    void End(const Engine::Collision* collision);

    Engine::Rigidbody* _body = nullptr;
    std::shared_ptr<BulletConfig> _config;
    bool _isLaunched = false;
    Engine::Vector3 _origin{0.0f}, _destination{0.0f};
    Engine::TrailRenderer* _trail = nullptr;
    Engine::Vector3 _startScale{1.0f};
    float _trailStartWidth = 0.0f;
};

}  // namespace Rooftop::Combat
