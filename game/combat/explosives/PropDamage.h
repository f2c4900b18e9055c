#pragma once
// What barrels and crates share when they are hurt: hit points that never fall below 0, the bar
// updated (hidden once nothing is left), the flash on the second material slot; and the reach of
// a bullet's blast measured to the closest point of the prop's collider bounds.

#include "engine/core/Math.h"

namespace Engine {
class Collider;
struct Collision;
class MeshRenderer;
}  // namespace Engine

namespace Rooftop::Ui {
class HealthBarUI;
}

namespace Rooftop::Combat {

class BulletControler;
class HitBlink;

// Gives the flash the renderer's second material (its own instance); nothing without one.
void BindBlinkMaterial(HitBlink* hitBlink, Engine::MeshRenderer* renderer);

// Takes `damage` off `currentHp` (kept at 0 or more) and answers the raw remainder r.
int TakePropDamage(int& currentHp, int damage, int maxHp, Ui::HealthBarUI* healthBar, HitBlink* hitBlink);

// Whether the bullet's blast (its record's DamageRadius around the hit point) reaches the collider.
bool BulletReaches(const Engine::Collision* collision, const BulletControler& bullet, const Engine::Collider* collider);

}  // namespace Rooftop::Combat
