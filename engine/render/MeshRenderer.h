#pragma once
// Draws a mesh with the object's transform: material slot i draws sub-mesh i; slots beyond the
// last sub-mesh draw the last one again on top (an overlay pass, for example a flash colour).
// Our characters are rigid limbs, so the skinned renderer is this same component.

#include <memory>

#include "engine/render/BaseRenderer.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshRenderer : public BaseRenderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    const std::shared_ptr<const Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
    // Unit primitive mesh and one material.
    void Set(PrimitiveType primitive, std::shared_ptr<Material> material);

    Bounds bounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> _mesh;
};

using SkinnedMeshRenderer = MeshRenderer;

// A box in world space around a local box seen through a matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

}  // namespace Engine
