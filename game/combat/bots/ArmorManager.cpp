/*
 * Dresses a bot in armour, passes hits through the pieces and takes them off for reuse.
 * SetEquipment fills the worn list but leaves the pieces hidden until ShowArmor, and ResetArmor
 * empties that list while the made list keeps the objects for Spare to find. TakeDamage works on
 * the worn list and compares hit point sums to decide whether the body is hit as well.
 */
#include "game/combat/bots/ArmorManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/combat/bots/ArmorController.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {
// This order also decides which piece is hit first, because TakeDamage walks the worn list from
// the front: helmet, then vest, then glasses.
constexpr EquipmentSlot kDressingOrder[] = {EquipmentSlot::Head, EquipmentSlot::Body, EquipmentSlot::Glasses};

EquipmentSlot SlotOf(const ArmorController& piece) {
    return piece.ArmorConfig() ? piece.ArmorConfig()->Slot : EquipmentSlot::Head;
}
}  // namespace

Transform* ArmorManager::BoneOf(EquipmentSlot slot) const {
    switch (slot) {
        case EquipmentSlot::Head:
            return HeadBone.Get();
        case EquipmentSlot::Glasses:
            return GlassesBone.Get();
        case EquipmentSlot::Body:
            return BodyBone.Get();
    }
    return nullptr;
}

// A piece is free when it is in the made list but not in the worn one. Records are compared by
// address, so two records with equal contents do not share pieces.
ArmorController* ArmorManager::Spare(const ArmorConfig* record) const {
    for (ArmorController* piece : _madePieces) {
        if (piece->ArmorConfig().get() != record) continue;
        if (std::find(_armorControllers.begin(), _armorControllers.end(), piece) == _armorControllers.end())
            return piece;
    }
    return nullptr;
}

void ArmorManager::SetEquipment(const std::shared_ptr<EquipmentConfig>& botConfigEquipment) {
    if (!botConfigEquipment) return;
    for (EquipmentSlot slot : kDressingOrder) {
        const std::shared_ptr<ArmorConfig>& record = botConfigEquipment->InSlot(slot);
        if (!record) continue;
        // Dressing again in the same record resets the piece in place. Adding it a second time
        // would count its hit points twice in both sums.
        const bool alreadyWorn =
            std::any_of(_armorControllers.begin(), _armorControllers.end(),
                        [&](ArmorController* p) { return SlotOf(*p) == slot && p->ArmorConfig() == record; });
        if (alreadyWorn) {
            for (ArmorController* piece : _armorControllers) {
                if (SlotOf(*piece) == slot) piece->ResetArmor();
            }
            continue;
        }
        if (ArmorController* spare = Spare(record.get())) {
            spare->ResetArmor();
            _armorControllers.push_back(spare);
            continue;
        }
        Transform* bone = BoneOf(slot);
        GameObject* templateObject = record->ArmorTemplate.Get();
        if (!bone || !templateObject) {
            Debug::LogError("Bot '" + name() + "' cannot wear armour '" + record->TemplatePath +
                            "': no bone for its slot or no template");
            continue;
        }
        GameObject* made = Instantiate(templateObject, bone);
        auto* piece = made ? made->GetComponent<ArmorController>() : nullptr;
        if (!piece) {
            Debug::LogError("Armour template '" + record->TemplatePath + "' carries no ArmorController");
            continue;
        }
        // Init comes after the piece is placed under its bone, since it zeroes the local pose, and
        // it stores the record that SlotOf and Spare look up later.
        piece->Init(record);
        made->SetActive(false);  // hidden until shown
        _madePieces.push_back(piece);
        _armorControllers.push_back(piece);
    }
}

void ArmorManager::ShowArmor() {
    Debug::Log(ShowArmorLine);
    for (ArmorController* piece : _armorControllers) piece->Show();
}

void ArmorManager::ResetArmor() {
    for (ArmorController* piece : _armorControllers) piece->ResetArmor();
    _armorControllers.clear();
    _isBroken = false;
}

// Each piece reached takes the full damage, and the walk stops at the first one that holds. With a
// helmet of 30 and a vest of 50, a hit of 40 breaks the helmet, leaves the vest at 10 and returns
// false, so the body is spared.
bool ArmorManager::TakeDamage(int damage) {
    if (_armorControllers.empty() || _isBroken) return true;
    for (ArmorController* piece : _armorControllers) {
        if (piece->ArmorConfig() && !piece->ArmorConfig()->Destroyable) continue;
        if (!piece->TakeDamage(damage)) break;
    }
    const int current = GetCurrentArmorHP();
    const int total = GetTotalArmorHP();
    // A real hit that lowered no piece's hit points was absorbed by nothing, as when all the
    // pieces are indestructible, so it goes on to the body.
    if (damage >= 1 && current == total) return true;
    _isBroken = current <= 0;
    return _isBroken;
}

int ArmorManager::GetCurrentArmorHP() const {
    int sum = 0;
    for (const ArmorController* piece : _armorControllers) sum += piece->GetCurrentHP();
    return sum;
}

int ArmorManager::GetTotalArmorHP() const {
    int sum = 0;
    for (const ArmorController* piece : _armorControllers) sum += piece->GetInitHP();
    return sum;
}

ArmorController* ArmorManager::GetBody() const {
    for (ArmorController* piece : _armorControllers) {
        if (SlotOf(*piece) == EquipmentSlot::Body) return piece;
    }
    return nullptr;
}

}  // namespace Rooftop::Combat
