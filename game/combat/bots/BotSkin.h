#pragma once
// One body look of a bot: a set of limb renderers shown together, in two material slots (slot 0
// the clothes, drawn from the bot's Skins; slot 1 the flesh, whose "_MainColor" the hit blink
// flashes). A bot has several skins and the headless counterpart of each (the same renderers
// without the head), exactly one of them shown.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
class Material;
}  // namespace Engine

namespace Rooftop::Combat {

class BotSkin : public Engine::Behaviour {
public:
    static constexpr int SlotCount = 2;

    // Authored: the renderers of each slot, and those shown with the skin whose material stays (trousers).
    std::vector<Engine::Ref<Engine::MeshRenderer>> Slots[SlotCount];
    std::vector<Engine::Ref<Engine::MeshRenderer>> Others;

    BotSkin() = default;
    BotSkin(const BotSkin&) = default;

    // Shows or hides every renderer of the skin.
    void SetShown(bool shown);
    bool IsShown() const { return _shown; }
    // The material of a slot (the first renderer's own instance); null when the slot is empty.
    std::shared_ptr<Engine::Material> SlotMaterial(int slot) const;
    // Puts `material` on every renderer of the slot.
    void SetSlotMaterial(int slot, const std::shared_ptr<Engine::Material>& material);

    void RemapReferences(const Engine::CloneMap& map) override {
        for (auto& slot : Slots) map.Remap(slot);
        map.Remap(Others);
    }

private:
    bool _shown = true;
};

}  // namespace Rooftop::Combat
