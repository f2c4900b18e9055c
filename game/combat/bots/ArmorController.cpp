/*
 * Runs one worn armour piece from its first fitting through damage and breaking to its reuse. Init
 * records where the loose parts sit, and TakeOff and ResetArmor rely on that record to throw them
 * off and bring them back. _bodies and _startParams are filled together and share indices. A piece
 * is initialised once, then goes round Show, TakeDamage and ResetArmor as often as it is worn.
 */
#include "game/combat/bots/ArmorController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/bots/ArmorConfig.h"
#include "game/combat/effects/CombatFeedback.h"
#include "game/combat/explosives/ExplosiveController.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {
// Position, rotation and scale are all local, so the piece must already be a child of its bone
// when this runs.
void SitOnBone(Transform& piece) {
    piece.SetLocalPositionAndRotation(Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    piece.SetLocalScale(Vector3(1.0f));
}
}  // namespace

void ArmorController::Init(std::shared_ptr<Combat::ArmorConfig> armorConfig) {
    if (_init) return;
    _armorConfig = std::move(armorConfig);
    _currentHP = _armorConfig ? _armorConfig->HP : 0;
    SitOnBone(*transform());
    for (Transform* child : transform()->children()) {
        // Just direct children that are active and carry a Rigidbody count as parts. Hidden
        // children are passed over and will not fly off when the piece breaks.
        Rigidbody* part = child->gameObject()->activeSelf() ? child->gameObject()->GetComponent<Rigidbody>() : nullptr;
        if (!part) continue;
        _bodies.emplace_back(part);
        _partsParent = child->parent();
        _startParams.push_back({child->localPosition(), child->localRotation(), part->mass()});
    }
    Transform* firstFx = Fxs.empty() ? nullptr : Fxs[0].Get();
    // The search includes inactive objects, because the effects are hidden while the piece is
    // merely worn.
    if (ExplosiveController* charge =
            firstFx ? firstFx->gameObject()->GetComponentInChildren<ExplosiveController>(true) : nullptr) {
        _charge = charge;
        _chargeStart = {charge->transform()->localPosition(), charge->transform()->localRotation(), 0.0f};
    }
    _init = true;
}

int ArmorController::GetInitHP() const {
    return _armorConfig ? _armorConfig->HP : 0;
}

void ArmorController::Show() {
    gameObject()->SetActive(true);
    for (const Ref<Rigidbody>& part : _bodies) {
        if (part) part->SetIsKinematic(true);
    }
}

// Damage beyond the remaining hit points is not handed back. With 30 left, a hit of 40 gives -10,
// which is stored as 0 and breaks the piece; a hit of 10 leaves 20 and returns false.
bool ArmorController::TakeDamage(int damage) {
    if (_isBroken) return true;
    if (_armorConfig && !_armorConfig->Destroyable) return false;
    const int left = _currentHP - damage;
    _isBroken = left <= 0;
    _currentHP = std::max(left, 0);
    if (_isBroken) TakeOff();
    return _isBroken;
}

void ArmorController::TakeOff() {
    const Vector3 centre = transform()->position();
    for (const Ref<Rigidbody>& handle : _bodies) {
        Rigidbody* part = handle.Get();
        if (!part) continue;
        // The part keeps its world pose as it leaves the bone. It must stop being kinematic before
        // the push, since forces do not move a kinematic body.
        part->transform()->SetParent(nullptr, true);
        part->SetIsKinematic(false);
        part->AddExplosionForce(BreakForce, centre, BreakRadius, 0.0f, ForceMode::Force);
    }
    Feedback::PlaySound("Armor_Break");
}

void ArmorController::ResetArmor() {
    gameObject()->SetActive(false);
    _isBroken = false;
    _currentHP = GetInitHP();
    SitOnBone(*transform());
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody* part = _bodies[i].Get();
        if (!part) continue;
        // The recorded poses are local to this parent, so the part is attached again before its
        // pose is written below. Motion left over from the break is cleared in between.
        part->transform()->SetParent(_partsParent.Get(), false);
        part->SetIsKinematic(false);
        part->SetVelocity(Vector3(0.0f));
        part->SetAngularVelocity(Vector3(0.0f));
        part->transform()->SetLocalPositionAndRotation(_startParams[i].Position, _startParams[i].Rotation);
    }
    // The vest's embedded charge must go off again on the next fire death.
    if (ExplosiveController* charge = _charge.Get()) {
        charge->Reset();
        // Must follow Reset, which moves the charge itself and would overwrite this pose.
        charge->transform()->SetLocalPositionAndRotation(_chargeStart.Position, _chargeStart.Rotation);
    }
    for (const Ref<Transform>& fx : Fxs) {
        if (Transform* effect = fx.Get()) effect->gameObject()->SetActive(false);
    }
}

}  // namespace Rooftop::Combat
