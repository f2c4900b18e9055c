/*
 * Flattens boxes and meshes, each with its own transform, into one world-space triangle list.
 * FromSources tests each source, logs and skips a malformed one, passes over excluded layers and
 * hands the rest to AddBox or AddMesh. Both append through AddVertex, which widens the bounds as
 * it goes. Under a mirroring transform both reverse the index order, so that faces keep pointing
 * the same way out.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Matrix4x4& m) {
    for (int c = 0; c < 4; ++c) {
        if (!Finite(Vector3(m[c])) || !std::isfinite(m[c][3])) return false;
    }
    return true;
}

// Why the source cannot be baked, as "field: problem", or empty when it can.
std::string Problem(const NavMeshBuildSource& s) {
    if (s.layer < 0 || s.layer > 31) return "layer: must be 0..31 (got " + std::to_string(s.layer) + ")";
    if (!Finite(s.transform)) return "transform: not finite";
    if (s.shape == NavMeshBuildSourceShape::Box) {
        if (!Finite(s.size) || s.size.x < 0 || s.size.y < 0 || s.size.z < 0) return "size: must be finite and >= 0";
        return {};
    }
    if (s.indices.size() % 3 != 0) return "indices: count must be a multiple of 3";
    for (const Vector3& v : s.vertices) {
        if (!Finite(v)) return "vertices: not finite";
    }
    // Indices are local to the source and get shifted when appended, so a stray one would land on
    // another source's vertex: index 3 of a 3-vertex mesh appended at 8 becomes 11, where the next
    // source begins.
    for (int i : s.indices) {
        if (i < 0 || i >= static_cast<int>(s.vertices.size()))
            return "indices: " + std::to_string(i) + " is out of range";
    }
    return {};
}

// A mirroring transform turns every winding around.
bool Mirrors(const Matrix4x4& transform) {
    // The sign of the volume scale tells: scale (-1, 1, 1) gives -1 and mirrors, while (-1, -1, 1)
    // gives +1, a mere half turn.
    return glm::determinant(glm::mat3(transform)) < 0.0f;
}

}  // namespace

NavMeshGeometry NavMeshGeometry::FromSources(const std::vector<NavMeshBuildSource>& sources, LayerMask includeLayers) {
    NavMeshGeometry g;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const NavMeshBuildSource& s = sources[i];
        std::string problem = Problem(s);
        if (!problem.empty()) {
            Debug::LogError("Navigation bake: sources[" + std::to_string(i) + "]." + problem + "; source left out");
            continue;
        }
        // Tested after the checks, so a malformed source is reported even when its layer is
        // excluded.
        if (!includeLayers.Contains(s.layer)) continue;
        if (s.shape == NavMeshBuildSourceShape::Box) {
            g.AddBox(s.transform, s.size);
        } else {
            g.AddMesh(s.transform, s.vertices, s.indices);
        }
    }
    return g;
}

int NavMeshGeometry::AddVertex(Vector3 v) {
    if (vertices.empty()) {
        // The first vertex sets both corners; growing from the zero defaults would drag the origin
        // into the bounds.
        boundsMin = boundsMax = v;
    } else {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    triangles.insert(triangles.end(), {ia, ib, ic});
}

void NavMeshGeometry::AddBox(const Matrix4x4& transform, Vector3 size) {
    const Vector3 half = size * 0.5f;
    const bool mirrored = Mirrors(transform);
    auto world = [&](Vector3 local) { return Vector3(transform * Vector4(local * half, 1.0f)); };
    for (int axis = 0; axis < 3; ++axis) {
        // u x v = the axis, so corners p0..p3 run counter-clockwise around the +axis face.
        Vector3 n(0.0f), u(0.0f), v(0.0f);
        n[axis] = 1.0f;
        u[(axis + 1) % 3] = 1.0f;
        v[(axis + 2) % 3] = 1.0f;
        for (float side : {1.0f, -1.0f}) {
            Vector3 p0 = world(side * n - u - v), p1 = world(side * n + u - v);
            Vector3 p2 = world(side * n + u + v), p3 = world(side * n - u + v);
            // Seen from the -axis side the same corners run clockwise, so that side swaps them;
            // mirroring swaps again, and the two cancel.
            if ((side > 0.0f) != mirrored) {
                AddTriangle(p0, p1, p2);
                AddTriangle(p0, p2, p3);
            } else {
                AddTriangle(p0, p2, p1);
                AddTriangle(p0, p3, p2);
            }
        }
    }
}

void NavMeshGeometry::AddMesh(const Matrix4x4& transform, const std::vector<Vector3>& local,
                              const std::vector<int>& indices) {
    const int base = vertexCount();
    for (const Vector3& v : local) AddVertex(Vector3(transform * Vector4(v, 1.0f)));
    const bool mirrored = Mirrors(transform);
    // Written as t + 2 < size because size() - 2 would wrap around on an empty list.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        triangles.push_back(base + indices[t]);
        triangles.push_back(base + indices[t + (mirrored ? 2 : 1)]);
        triangles.push_back(base + indices[t + (mirrored ? 1 : 2)]);
    }
}

}  // namespace Engine
