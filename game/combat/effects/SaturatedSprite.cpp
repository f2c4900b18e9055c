/*
 * Gives an image a private material with the desaturation turned on, and detaches it again when
 * the component is destroyed.
 */
#include "game/combat/effects/SaturatedSprite.h"

#include "engine/render/Material.h"
#include "engine/ui/graphics/Image.h"

namespace Rooftop::Combat {

SaturatedSprite::~SaturatedSprite() = default;

void SaturatedSprite::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(saturatedImage);
}

void SaturatedSprite::Start() {
    Engine::Image* image = saturatedImage.Get();
    if (!image) return;
    const auto* current = static_cast<const Engine::Material*>(image->material());
    // Changing a copy keeps the grey away from other images that share the material.
    _material = current ? std::make_shared<Engine::Material>(*current) : Engine::Material::Create("UI/Default");
    _material->SetFloat(Engine::ShaderIds::Desaturate(), 1.0f);
    // The image gets a plain pointer, so _material has to hold the copy while the image uses it.
    image->SetMaterial(_material.get());
}

// An image that has since been given another material keeps it.
void SaturatedSprite::OnDestroy() {
    // The image must not keep pointing at the copy that goes with this component.
    if (Engine::Image* image = saturatedImage.Get(); image && image->material() == _material.get()) {
        image->SetMaterial(nullptr);
    }
    _material.reset();
}

}  // namespace Rooftop::Combat
