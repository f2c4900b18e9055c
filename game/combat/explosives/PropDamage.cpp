/*
 * Applies damage to a prop and tests a blast's reach with free functions that keep no state: the
 * hit points live with the caller, and a missing bar or flash just skips its step.
 */
#include "game/combat/explosives/PropDamage.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/bullets/BulletConfig.h"
#include "game/combat/bullets/BulletControler.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Combat {

void BindBlinkMaterial(HitBlink* hitBlink, Engine::MeshRenderer* renderer) {
    if (hitBlink && renderer && renderer->sharedMaterials().size() > 1) hitBlink->SetMaterial(renderer->materials()[1]);
}

// With 20 hit points and 30 damage, r is -10: currentHp becomes 0, the bar is passed false and the
// caller gets -10. A remainder of exactly 0 also passes false.
int TakePropDamage(int& currentHp, int damage, int maxHp, Ui::HealthBarUI* healthBar, HitBlink* hitBlink) {
    int r = currentHp - damage;
    currentHp = std::max(r, 0);
    if (healthBar) healthBar->UpdateHealth(currentHp, maxHp, r > 0);
    if (hitBlink) hitBlink->Blink();
    return r;
}

bool BulletReaches(const Engine::Collision* collision, const BulletControler& bullet,
                   const Engine::Collider* collider) {
    if (!collider || !bullet.Config()) return false;
    Engine::Vector3 h = BulletControler::HitPoint(collision, bullet);
    return glm::distance(h, collider->ClosestPointOnBounds(h)) < bullet.Config()->DamageRadius;
}

}  // namespace Rooftop::Combat
