/*
 * Builds a box as a game object with a lit material in the given colour.
 */
#include "app/demo/Blocks.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Rooftop::Demo {

using namespace Engine;

GameObject* MakeBlock(const std::string& name, Vector3 position, Quaternion rotation, Vector3 size, Color colour,
                      Transform* parent) {
    GameObject* block = GameObject::Create(name, parent);
    // Position and rotation are local, so under a moved or turned parent the block follows the
    // parent's axes, not the world's.
    block->transform()->SetLocalPositionAndRotation(position, rotation);
    block->transform()->SetLocalScale(size);
    block->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box, Material::Create("Rooftop/Lit", colour));
    return block;
}

}  // namespace Rooftop::Demo
