#pragma once
// Triangle geometry on the CPU: positions, normals and texture coordinates per vertex, and
// index ranges (sub-meshes) into one index list. Renderers share meshes through shared_ptr; the
// backends upload a mesh once per `version()` and key it by `id()`, never by address.
// Invariant: normals and uv are empty or as long as vertices; every index is < vertexCount.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return _name; }
    std::uint64_t id() const { return _id; }
    // Grows on every change, so backends know to upload again.
    std::uint64_t version() const { return _version; }

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<SubMesh>& subMeshes() const { return _subMeshes; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Local-space box around the vertices.
    const Bounds& bounds() const { return _bounds; }

    // Replaces the geometry as one sub-mesh. Mismatched normal/uv lengths are dropped (and
    // normals recalculated); out-of-range indices reject the whole call. False with a logged
    // error on bad input, the mesh unchanged.
    bool SetGeometry(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uv,
                     std::vector<std::uint32_t> indices);
    // Splits the index list into sub-meshes; ranges must lie inside it.
    bool SetSubMeshes(std::vector<SubMesh> subMeshes);
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    void Clear();

    // Procedural meshes, centred on the origin, in world units; `segments` around the axis. The
    // default tessellation suits limbs and props a few hundred pixels tall: a software rasteriser
    // pays per triangle (a capsule is 96 triangles, a sphere 120); ask for more for close-ups.
    static std::shared_ptr<Mesh> CreateBox(Vector3 size = Vector3(1.0f));
    static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int segments = 12, int rings = 6);
    // Along Y; `height` is the full height including both caps (at least 2 x radius).
    static std::shared_ptr<Mesh> CreateCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
    static std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
    // In the XZ plane facing +Y, `subdivisions` quads a side.
    static std::shared_ptr<Mesh> CreatePlane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // In the XY plane, facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<Mesh> CreateQuad(float width = 1.0f, float height = 1.0f);
    // Shared, never modified unit meshes (the engine's default primitive sizes).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

private:
    void RecalculateBounds();

    std::string _name;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    Bounds _bounds;
};

}  // namespace Engine
