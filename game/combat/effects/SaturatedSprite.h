#pragma once
// Greys out an interface image: before its first frame the image gets its own copy of its
// material (or of the default interface material) with "_Desaturate" at 1; the copy goes with
// the component.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Engine {
class Image;
class Material;
}  // namespace Engine

namespace Rooftop::Combat {

class SaturatedSprite : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> saturatedImage;

    SaturatedSprite() = default;
    SaturatedSprite(const SaturatedSprite& other) : Engine::Behaviour(other), saturatedImage(other.saturatedImage) {}
    ~SaturatedSprite() override;

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Material> _material;  // the image's own copy
};

}  // namespace Rooftop::Combat
