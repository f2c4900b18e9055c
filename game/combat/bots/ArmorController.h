#pragma once
// One armour piece worn on a bone (helmet, glasses, vest). It absorbs damage until its hit points
// run out, then breaks: its parts fly off as free rigid bodies and "Armor_Break" plays. A reset
// hides it with its parts back in place, ready to be worn again. A fire zombie's vest also holds
// the effects of its launch death in `Fxs` (the first carries the embedded barrel).

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/bots/PhysicsBodyParams.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Rooftop::Combat {

struct ArmorConfig;
class ExplosiveController;

class ArmorController : public Engine::Behaviour {
public:
    static constexpr float BreakForce = 10.0f;  // explosion force thrown on the parts of a broken piece
    static constexpr float BreakRadius = 0.5f;  // its radius, units

    std::vector<Engine::Ref<Engine::Transform>> Fxs;  // authored effect objects, hidden on reset

    ArmorController() = default;
    // Authored fields only: the clone initialises itself when worn.
    ArmorController(const ArmorController& other) : Engine::Behaviour(other), Fxs(other.Fxs) {}

    // Once: takes the record, sits at the bone's origin and records its parts. Later calls do nothing.
    void Init(std::shared_ptr<Combat::ArmorConfig> armorConfig);
    // Shown on the bone, every part kinematic.
    void Show();
    // Breaks the piece off: every part free, pushed away, and "Armor_Break" plays.
    void TakeOff();
    // Hidden, whole, at full hit points, parts back under their parent at their recorded pose,
    // effects hidden.
    void ResetArmor();
    int GetCurrentHP() const { return _currentHP; }
    int GetInitHP() const;
    // Takes `damage` unless broken or indestructible; true when the piece is broken.
    bool TakeDamage(int damage);

    bool IsInitialized() const { return _init; }
    bool IsBroken() const { return _isBroken; }
    const std::shared_ptr<Combat::ArmorConfig>& ArmorConfig() const { return _armorConfig; }
    const std::vector<Engine::Ref<Engine::Rigidbody>>& Parts() const { return _bodies; }

    void RemapReferences(const Engine::CloneMap& map) override { map.Remap(Fxs); }

private:
    // A broken part is a free scene object until the reset takes it back: held by handle, as a
    // scene unload could destroy it meanwhile.
    std::vector<Engine::Ref<Engine::Rigidbody>> _bodies;
    std::vector<PhysicsBodyParams> _startParams;  // local position, local rotation, mass
    bool _init = false;
    int _currentHP = 0;
    std::shared_ptr<Combat::ArmorConfig> _armorConfig;
    bool _isBroken = false;
    Engine::Ref<Engine::Transform> _partsParent;
    // The charge embedded in the first effect (a fire zombie's vest), and its pose on the vest: a
    // barrel's own reset puts it back where it first woke, not where the vest now is.
    Engine::Ref<ExplosiveController> _charge;
    PhysicsBodyParams _chargeStart;
};

}  // namespace Rooftop::Combat
