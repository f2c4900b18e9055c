/*
 * Carries a pooled bullet through one flight. SetupBullet stores the record and end points and
 * places the bullet at rest; once LaunchBullet raises the flag, FixedUpdate drives and grows it. A
 * collision and the despawn distance both lead to End, which lowers the flag again, so whichever
 * comes first closes the flight.
 */
#include "game/combat/bullets/BulletControler.h"

#include <algorithm>

#include "common/core/GamePoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/base/EventManager.h"
#include "game/combat/bullets/BulletConfig.h"

namespace Rooftop::Combat {

namespace {
constexpr float kStartScale = 0.25f;  // share of the full size at the muzzle

// Hidden for the rest of the frame, then cleared and shown again.
Engine::Routine HideTrailForAFrame(Engine::TrailRenderer* trail) {
    trail->SetEnabled(false);
    co_await Engine::WaitForEndOfFrame{};
    trail->Clear();
    trail->SetEnabled(true);
}
}  // namespace

float BulletControler::ScaleAt(float distance) {
    // Linear between the two limits: after 2 units the factor is 0.25 + 0.75 x 2 / 5 = 0.55, and
    // beyond 5 units the clamp holds it at 1.
    return std::clamp(kStartScale + (1.0f - kStartScale) * distance / GrowDistance, kStartScale, 1.0f);
}

Engine::Vector3 BulletControler::HitPoint(const Engine::Collision* collision, const BulletControler& bullet) {
    if (collision && collision->contactCount > 0) return collision->GetContact(0).point;
    return bullet.position();
}

Engine::Vector3 BulletControler::position() const {
    return transform()->position();
}

void BulletControler::Awake() {
    _trail = GetComponentInChildren<Engine::TrailRenderer>(true);
    _body = GetComponent<Engine::Rigidbody>();
    // Scale and trail width are read once as the base for ApplyScale; read after a flight they
    // would already contain a factor, and a reused bullet would shrink.
    _startScale = transform()->localScale();
    if (_trail) _trailStartWidth = _trail->startWidth;
}

void BulletControler::ApplyScale(float factor) {
    transform()->SetLocalScale(_startScale * factor);
    if (_trail) _trail->startWidth = _trailStartWidth * factor;
}

void BulletControler::SetupBullet(std::shared_ptr<BulletConfig> bulletConfig, Engine::Vector3 origin,
                                  Engine::Vector3 destination) {
    _config = std::move(bulletConfig);
    _origin = origin;
    _destination = destination;
    ApplyScale(kStartScale);
    Engine::Vector3 along = destination - origin;
    // Equal end points give no direction to look along, so the bullet keeps the identity rotation,
    // and FixedUpdate gives it zero velocity.
    Engine::Quaternion facing =
        glm::length(along) > 0.0f ? Engine::Math::LookRotation(along) : Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    if (_body) {
        // A reused body may still hold the speed of its last flight.
        _body->SetVelocity(Engine::Vector3(0.0f));
        _body->SetPosition(origin);
        _body->SetRotation(facing);
    } else {
        transform()->SetPositionAndRotation(origin, facing);
    }
    // A reused bullet must not draw a ribbon from where it last ended.
    if (_trail) _trail->Clear();
}

void BulletControler::FixedUpdate() {
    if (!_isLaunched || !_config) return;
    Engine::Vector3 p = _body ? _body->position() : transform()->position();
    Engine::Vector3 along = _destination - _origin;
    Engine::Vector3 velocity =
        glm::length(along) > 0.0f ? glm::normalize(along) * _config->BulletSpeed : Engine::Vector3(0.0f);
    if (_body) {
        // Written again every step, which keeps the speed constant whatever the physics did to the
        // body in between.
        _body->SetVelocity(velocity);
    } else {
        transform()->SetPosition(p + velocity * Engine::Time::deltaTime());
    }
    // Measured from the position before this step's move: at 60 units per second and steps of 0.02
    // s, a limit of 100 is noticed at 100.8.
    float d = glm::distance(p, _origin);
    ApplyScale(ScaleAt(d));
    if (d >= _config->DeSpawnDistance) End(nullptr);
}

void BulletControler::OnCollisionEnter(const Engine::Collision& collision) {
    // One announcement per flight: contacts after the end (same step, other colliders) are ignored.
    if (!_isLaunched) return;
    End(&collision);
}

void BulletControler::End(const Engine::Collision* collision) {
    // Lowered first, so a contact reported during the calls below finds the flight already closed.
    _isLaunched = false;
    if (_trail) _trail->Clear();
    Quillon::Common::GamePoolManager::Unspawn(gameObject());
    // The record stays in _config after the flight because listeners read it during this event;
    // the next SetupBullet replaces it.
    Flow::EventManager::TriggerEvent<const Engine::Collision*, BulletControler*>(Bullet_Hit_Event, collision, this);
}

void BulletControler::ResetTrail() {
    if (!_trail) return;
    StartCoroutine(HideTrailForAFrame(_trail));
}

void BulletControler::OnDisable() {
    StopAllCoroutines();
}

}  // namespace Rooftop::Combat
