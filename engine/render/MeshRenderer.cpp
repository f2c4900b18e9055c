/*
 * Ties a mesh to the object's transform for drawing. Enabling joins the Renderer service and
 * disabling leaves it, so the two calls must stay paired. World bounds are worked out from the
 * mesh and transform on request, not cached.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/ServiceRegistration.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Engine {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 centre = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 e = local.extents;
    // Matrices are indexed column first, so each line sums one row's absolute values times the
    // extents. A quarter turn about Z takes extents (1, 2, 3) to (2, 1, 3).
    Vector3 extents(std::fabs(m[0][0]) * e.x + std::fabs(m[1][0]) * e.y + std::fabs(m[2][0]) * e.z,
                    std::fabs(m[0][1]) * e.x + std::fabs(m[1][1]) * e.y + std::fabs(m[2][1]) * e.z,
                    std::fabs(m[0][2]) * e.x + std::fabs(m[1][2]) * e.y + std::fabs(m[2][2]) * e.z);
    return Bounds(centre, extents * 2.0f);
}

void MeshRenderer::Set(PrimitiveType primitive, std::shared_ptr<Material> material) {
    _mesh = Mesh::Primitive(primitive);
    SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::bounds() const {
    if (!_mesh) return Bounds(transform()->position(), Vector3(0.0f));
    return TransformBounds(_mesh->bounds(), transform()->localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    JoinService<Renderer>(this);
}

void MeshRenderer::OnDisable() {
    LeaveService<Renderer>(this);
}

}  // namespace Engine
