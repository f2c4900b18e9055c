#pragma once
// The armour a bot wears: dresses it from its record's EquipmentConfig (one piece per slot on
// that slot's bone), routes damage through the pieces in the order they were put on and tells
// the bot whether the damage reaches its body. Pieces taken off by a reset stay hidden on their
// bone and are worn again by the next bot dressed with the same record, so a warm pool creates
// no armour.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/bots/ArmorConfig.h"

namespace Rooftop::Combat {

class ArmorController;

class ArmorManager : public Engine::Behaviour {
public:
    static constexpr const char* ShowArmorLine = "Show Armor";

    Engine::Ref<Engine::Transform> HeadBone;     // authored
    Engine::Ref<Engine::Transform> BodyBone;     // authored
    Engine::Ref<Engine::Transform> GlassesBone;  // authored

    ArmorManager() = default;
    // Authored fields only: the clone wears nothing yet.
    ArmorManager(const ArmorManager& other)
        : Engine::Behaviour(other),
          HeadBone(other.HeadBone),
          BodyBone(other.BodyBone),
          GlassesBone(other.GlassesBone) {}

    // Puts on a piece of each slot the outfit names (head, body, glasses): a hidden piece made
    // earlier from the same record is reset and worn again, otherwise one is made from the
    // record's template under the slot's bone.
    void SetEquipment(const std::shared_ptr<EquipmentConfig>& botConfigEquipment);
    // Logs "Show Armor" and shows every piece worn.
    void ShowArmor();
    // Resets every piece worn (hidden, whole) and takes them all off; clears IsBroken.
    void ResetArmor();
    // Routes damage through the pieces; true when it reaches the body (no armour, all broken, or
    // the hit that broke the last of it).
    bool TakeDamage(int damage);
    int GetCurrentArmorHP() const;
    int GetTotalArmorHP() const;
    // The first piece worn in the body slot (the vest), or null.
    ArmorController* GetBody() const;
    bool IsBroken() const { return _isBroken; }

    const std::vector<ArmorController*>& Worn() const { return _armorControllers; }

    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(HeadBone);
        map.Remap(BodyBone);
        map.Remap(GlassesBone);
    }

private:
    Engine::Transform* BoneOf(EquipmentSlot slot) const;
    // A hidden piece made from `record` that no slot wears now, or null.
    ArmorController* Spare(const ArmorConfig* record) const;

    // Pieces live under this bot's bones for the bot's life: raw pointers are safe.
    std::vector<ArmorController*> _armorControllers;  // worn, in the order put on
    std::vector<ArmorController*> _madePieces;        // every piece made for this bot
    bool _isBroken = false;
};

}  // namespace Rooftop::Combat
