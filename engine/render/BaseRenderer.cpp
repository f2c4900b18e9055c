/*
 * Keeps two parallel lists: the material slots, and a flag for each slot telling whether its
 * material is this renderer's own. The shared setters clear the flags, the other setters set them,
 * and Instance copies only where a flag is clear. Both lists must always have the same length.
 */
#include "engine/render/BaseRenderer.h"

namespace Engine {

// The flags start false even for materials the original owned, since both renderers now point to
// the same ones.
BaseRenderer::BaseRenderer(const BaseRenderer& other)
    : Behaviour(other), _materials(other._materials), _owned(other._materials.size(), false) {}

void BaseRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), false);
}

void BaseRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _owned.push_back(false);
        return;
    }
    _materials[0] = std::move(material);
    _owned[0] = false;
}

std::shared_ptr<Material> BaseRenderer::Instance(std::size_t slot) {
    std::shared_ptr<Material>& m = _materials[slot];
    if (m && !_owned[slot]) {
        auto copy = std::make_shared<Material>(*m);
        copy->SetName(m->name() + " (Instance)");
        m = std::move(copy);
    }
    _owned[slot] = true;
    return m;
}

std::shared_ptr<Material> BaseRenderer::material() {
    return _materials.empty() ? nullptr : Instance(0);
}

void BaseRenderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has made sure slot 0 exists, and cleared its flag.
    _owned[0] = true;
}

std::vector<std::shared_ptr<Material>> BaseRenderer::materials() {
    for (std::size_t i = 0; i < _materials.size(); ++i) Instance(i);
    return _materials;
}

void BaseRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), true);
}

}  // namespace Engine
