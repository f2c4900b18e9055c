/*
 * Stores triangle geometry and validates it before anything is replaced, so a rejected call leaves
 * the mesh as it was. SetGeometry stores the arrays first and then derives normals, when needed,
 * and bounds from them. SetSubMeshes checks against the stored index list, so it has to follow
 * SetGeometry, which resets the ranges to one. Changes raise the version while the id stays fixed
 * for the life of the object.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"

namespace Engine {
namespace {
std::uint64_t NextMeshId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Mesh::Mesh(std::string name) : _name(std::move(name)), _id(NextMeshId()) {}

// A copy takes a fresh id and starts again at version 1. With a shared id, a cache keyed by id
// could not tell the two meshes apart once one of them changes.
Mesh::Mesh(const Mesh& other)
    : _name(other._name),
      _id(NextMeshId()),
      _vertices(other._vertices),
      _normals(other._normals),
      _uv(other._uv),
      _indices(other._indices),
      _subMeshes(other._subMeshes),
      _bounds(other._bounds) {}

bool Mesh::SetGeometry(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uv,
                       std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("Mesh '" + _name + "': index count " + std::to_string(indices.size()) +
                        " is not a multiple of 3");
        return false;
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Debug::LogError("Mesh '" + _name + "': index " + std::to_string(index) + " is out of range (" +
                            std::to_string(vertices.size()) + " vertices)");
            return false;
        }
    }
    bool recalc = false;
    if (!normals.empty() && normals.size() != vertices.size()) {
        Debug::LogWarning("Mesh '" + _name + "': normal count differs from vertex count; normals recalculated");
        normals.clear();
    }
    // Only noted here, because RecalculateNormals works on the stored members, which are not
    // assigned yet.
    if (normals.empty()) recalc = true;
    if (!uv.empty() && uv.size() != vertices.size()) {
        Debug::LogWarning("Mesh '" + _name + "': uv count differs from vertex count; uv dropped");
        uv.clear();
    }
    _vertices = std::move(vertices);
    _normals = std::move(normals);
    _uv = std::move(uv);
    _indices = std::move(indices);
    _subMeshes = {SubMesh{0, static_cast<std::uint32_t>(_indices.size())}};
    // This raises the version as well, so a call without normals moves it by two, for example from
    // 1 to 3. Compare versions for difference, not for a step of one.
    if (recalc) RecalculateNormals();
    RecalculateBounds();
    ++_version;
    return true;
}

bool Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    for (const SubMesh& s : subMeshes) {
        // With 36 indices, ranges 0+18 and 18+18 pass, while 30+9 ends at 39 and is refused.
        if (static_cast<std::size_t>(s.indexStart) + s.indexCount > _indices.size() || s.indexCount % 3 != 0) {
            Debug::LogError("Mesh '" + _name + "': sub-mesh range " + std::to_string(s.indexStart) + "+" +
                            std::to_string(s.indexCount) + " does not fit " + std::to_string(_indices.size()) +
                            " indices in whole triangles");
            return false;
        }
    }
    _subMeshes = std::move(subMeshes);
    ++_version;
    return true;
}

void Mesh::RecalculateNormals() {
    _normals.assign(_vertices.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        Vector3 a = _vertices[_indices[i]], b = _vertices[_indices[i + 1]], c = _vertices[_indices[i + 2]];
        // Front faces wind counter-clockwise as seen from outside; in our left-handed world the
        // right-handed cross product of that winding points inwards, so the outward normal is
        // (c - a) x (b - a). Its length weights by area.
        Vector3 n = glm::cross(c - a, b - a);
        // Triangles sharing an index blend into one smooth normal. Vertices duplicated at an edge
        // keep separate normals, so the edge stays hard.
        for (int k = 0; k < 3; ++k) _normals[_indices[i + k]] += n;
    }
    for (Vector3& n : _normals) {
        float len = glm::length(n);
        // A vertex used by no triangle, or just by zero-area ones, has a zero sum; dividing by its
        // length would give NaN, so it gets straight up.
        n = len > 0.0f ? n / len : Vector3(0.0f, 1.0f, 0.0f);
    }
    ++_version;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _indices.clear();
    _subMeshes.clear();
    _bounds = Bounds();
    ++_version;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Seeded from the first vertex, not from zero, so a mesh away from the origin does not get a
    // box stretched to reach it.
    Vector3 lo = _vertices.front(), hi = _vertices.front();
    for (const Vector3& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

}  // namespace Engine
