#pragma once
// What every drawn component shares: its material slots and its world bounds. Slots hold shared
// materials; `material()` / `materials()` first replace a slot's shared material by this
// renderer's own copy (made once per slot, named "<name> (Instance)"), so changing it never
// touches other renderers. A clone starts from the same materials and makes its own copies.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Engine {

class BaseRenderer : public Behaviour {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0 (null when there are no slots).
    std::shared_ptr<Material> sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Slot 0 as this renderer's own instance (made on first access); null when the slot is empty.
    std::shared_ptr<Material> material();
    // Puts `material` in slot 0 as this renderer's own: it is not copied again.
    void SetMaterial(std::shared_ptr<Material> material);
    // Every slot as this renderer's own instance.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

protected:
    BaseRenderer() : Behaviour(DrivenBySystem{}) {}
    BaseRenderer(const BaseRenderer& other);

private:
    std::shared_ptr<Material> Instance(std::size_t slot);

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _owned;  // per slot: the material is this renderer's own instance
};

}  // namespace Engine
