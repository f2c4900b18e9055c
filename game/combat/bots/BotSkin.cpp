/*
 * Switches a set of limb renderers as one and reads or replaces their material by slot, passing
 * over references that are null.
 */
#include "game/combat/bots/BotSkin.h"

#include "engine/render/Material.h"

namespace Rooftop::Combat {

void BotSkin::SetShown(bool shown) {
    _shown = shown;
    for (auto& slot : Slots) {
        for (auto& renderer : slot) {
            if (renderer) renderer->SetEnabled(shown);
        }
    }
    for (auto& renderer : Others) {
        if (renderer) renderer->SetEnabled(shown);
    }
}

std::shared_ptr<Engine::Material> BotSkin::SlotMaterial(int slot) const {
    if (slot < 0 || slot >= SlotCount) return nullptr;
    // The first live renderer can speak for the slot, since SetSlotMaterial gives all of them the
    // same material.
    for (const auto& renderer : Slots[slot]) {
        if (renderer) return renderer->sharedMaterial();
    }
    return nullptr;
}

void BotSkin::SetSlotMaterial(int slot, const std::shared_ptr<Engine::Material>& material) {
    if (slot < 0 || slot >= SlotCount || !material) return;
    for (auto& renderer : Slots[slot]) {
        if (renderer) renderer->SetSharedMaterial(material);
    }
}

}  // namespace Rooftop::Combat
