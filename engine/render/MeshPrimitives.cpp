// The procedural meshes: box, sphere, capsule, cylinder, plane and quad.
#include <algorithm>
#include <array>

#include "engine/render/Mesh.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles; each triangle is wound to face the way its vertex normals
// point, so no generator has to get the winding right by hand.
struct MeshBuilder {
    // The first three arrays run in parallel: Vertex pushes to all of them and returns the shared
    // index. Triangle reads normals by that index, so vertices must be added before the triangles
    // that use them.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Same cross product order as Mesh::RecalculateNormals, so winding and computed normals
        // agree on which side is outside.
        Vector3 outward = glm::cross(positions[c] - positions[a], positions[b] - positions[a]);
        Vector3 wanted = normals[a] + normals[b] + normals[c];
        // Swapping two corners reverses the winding. A negative dot product means the face points
        // against the sum of its vertex normals. Zero-area triangles give 0 and keep their order.
        if (glm::dot(outward, wanted) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // A quad of four vertices given in order around its edge.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so a builder makes one mesh.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetGeometry(std::move(positions), std::move(normals), std::move(uv), std::move(indices));
        return mesh;
    }
};

// Rings of a surface of revolution about Y: each ring has a height, a radius and the normal's
// (radial, vertical) components; consecutive rings are joined by quads.
struct Ring {
    float y, radius, normalRadial, normalY, v;
};

// Lays out the vertices ring by ring, then joins neighbouring rings. Rings must come in order
// along the surface, because each one connects to the next in the list. Vertices are appended
// after whatever the builder already holds, hence the `first` offset.
void Revolve(MeshBuilder& b, const std::vector<Ring>& rings, int segments) {
    const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    // With 12 segments a ring has 13 vertices: the first and last share a position but have u = 0
    // and u = 1. Sharing one vertex would squeeze the whole texture backwards into the last
    // column.
    const int columns = segments + 1;  // the seam is duplicated for its texture coordinates
    for (const Ring& r : rings) {
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float a = u * 2.0f * kPi;
            Vector3 radial(std::cos(a), 0.0f, std::sin(a));
            Vector3 n = glm::normalize(radial * r.normalRadial + Vector3(0.0f, r.normalY, 0.0f));
            b.Vertex(radial * r.radius + Vector3(0.0f, r.y, 0.0f), n, {u, r.v});
        }
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            // Here `a` lies on ring i and `c` straight across from it on ring i + 1. With 12
            // segments, ring 1 and s = 2 give a = 15 and c = 28, counted from `first`.
            std::uint32_t a = first + static_cast<std::uint32_t>(i * columns + s);
            std::uint32_t c = a + static_cast<std::uint32_t>(columns);
            // Degenerate triangles at the poles are skipped (zero-radius rings).
            if (rings[i].radius > 0.0f) b.Triangle(a, a + 1, c);
            if (rings[i + 1].radius > 0.0f) b.Triangle(a + 1, c + 1, c);
        }
    }
}

// A flat disc at height y facing `up` (+1) or down (-1).
void Disc(MeshBuilder& b, float y, float radius, float up, int segments) {
    Vector3 n(0.0f, up, 0.0f);
    // The disc has its own centre and rim vertices with a flat normal. Reusing the side's vertices
    // would round off the shading at the edge.
    std::uint32_t centre = b.Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
        float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n,
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The same order serves both facings, since Triangle flips it where `up` requires.
    for (int s = 0; s < segments; ++s) b.Triangle(centre, first + s, first + s + 1);
}

// Latitude rings of a half sphere between the equator and a pole, shifted by `offsetY`.
void HemisphereRings(std::vector<Ring>& rings, float radius, float offsetY, int steps, bool top, float vFrom,
                     float vTo) {
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // Both halves run upwards in y, so their lists can be joined end to end. With two steps
        // the bottom goes through 90, 45 and 0 degrees from the equator, the top through 0, 45 and
        // 90.
        float lat = (top ? t : 1.0f - t) * 0.5f * kPi;  // 0 at the equator
        float sign = top ? 1.0f : -1.0f;
        float c = std::cos(lat), s = std::sin(lat) * sign;
        // The cosine of a rounded quarter turn is not exactly zero. Forcing the radius to 0 lets
        // Revolve recognise the pole and skip its collapsed triangles.
        bool pole = i == (top ? steps : 0);
        rings.push_back({offsetY + s * radius, pole ? 0.0f : c * radius, c, s, vFrom + (vTo - vFrom) * t});
    }
}

}  // namespace

// Gives each face four vertices of its own, 24 in all, so normals stay flat and the edges hard.
std::shared_ptr<Mesh> Mesh::CreateBox(Vector3 size) {
    MeshBuilder b;
    Vector3 h = size * 0.5f;
    const std::array<Vector3, 6> normals = {Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                            Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // Two axes across the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // `u` must not be parallel to `n`, or this product would be zero; that is why the faces
        // along Y take X instead.
        Vector3 v = glm::cross(n, u);
        std::uint32_t corner[4];
        const Vector2 st[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            // Picks a corner of the cube from -1 to 1 and scales it by the half size. For size (2,
            // 4, 6) the first corner of the +X face is (1, -1, -1) times (1, 2, 3), which is (1,
            // -2, -3).
            Vector3 p = (n + u * st[k].x + v * st[k].y) * h;
            corner[k] = b.Vertex(p, n, {st[k].x * 0.5f + 0.5f, st[k].y * 0.5f + 0.5f});
        }
        b.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
    return b.Build("Box");
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int segments, int rings) {
    // Fewer than three segments enclose no volume, and fewer than two rings would leave just the
    // poles.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Ring> list;
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        // Runs from the south pole to the north; six rings give latitudes from -90 to 90 degrees
        // in steps of 30.
        float lat = -0.5f * kPi + t * kPi;
        float c = std::cos(lat), s = std::sin(lat);
        bool pole = i == 0 || i == rings;
        list.push_back({s * radius, pole ? 0.0f : c * radius, c, s, t});
    }
    MeshBuilder b;
    Revolve(b, list, segments);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height, int segments) {
    segments = std::max(3, segments);
    radius = std::max(0.0f, radius);
    // With radius 0.5 and height 2 this is 0.5, so the poles land at -1 and 1. A height below
    // twice the radius gives 0, and the shape becomes a sphere of that radius.
    float half = std::max(0.0f, height * 0.5f - radius);  // half length of the straight part
    int capSteps = std::max(2, segments / 6);
    std::vector<Ring> list;
    // No rings are added for the straight part: Revolve joins the last ring of the bottom cap to
    // the first of the top one, both at full radius. The v range from 0.25 to 0.75 falls on that
    // band.
    HemisphereRings(list, radius, -half, capSteps, false, 0.0f, 0.25f);
    HemisphereRings(list, radius, half, capSteps, true, 0.75f, 1.0f);
    MeshBuilder b;
    Revolve(b, list, segments);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    float h = height * 0.5f;
    MeshBuilder b;
    // Two rings with purely radial normals make the side; the discs then close the ends.
    Revolve(b, {{-h, radius, 1.0f, 0.0f, 0.0f}, {h, radius, 1.0f, 0.0f, 1.0f}}, segments);
    Disc(b, h, radius, 1.0f, segments);
    Disc(b, -h, radius, -1.0f, segments);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Mesh::CreatePlane(float width, float depth, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    MeshBuilder b;
    const int n = subdivisions;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(n), v = static_cast<float>(z) / static_cast<float>(n);
            b.Vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0.0f, 1.0f, 0.0f}, {u, v});
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Rows hold n + 1 vertices. With n = 2, the quad at x = 0, z = 1 starts at 3 and goes
            // round 3, 4, 7, 6.
            std::uint32_t a = static_cast<std::uint32_t>(z * (n + 1) + x);
            b.Quad(a, a + 1, a + static_cast<std::uint32_t>(n) + 2, a + static_cast<std::uint32_t>(n) + 1);
        }
    }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height) {
    MeshBuilder b;
    Vector3 n(0.0f, 0.0f, -1.0f);
    float w = width * 0.5f, h = height * 0.5f;
    std::uint32_t a = b.Vertex({-w, -h, 0.0f}, n, {0, 0});
    std::uint32_t c = b.Vertex({w, -h, 0.0f}, n, {1, 0});
    std::uint32_t d = b.Vertex({w, h, 0.0f}, n, {1, 1});
    std::uint32_t e = b.Vertex({-w, h, 0.0f}, n, {0, 1});
    b.Quad(a, c, d, e);
    return b.Build("Quad");
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built together on the first call and kept from then on, so repeated calls share the same
    // mesh ids. The order must match PrimitiveType, whose value is the index.
    static const std::array<std::shared_ptr<const Mesh>, 6> shared = {CreateBox(),      CreateSphere(), CreateCapsule(),
                                                                      CreateCylinder(), CreatePlane(),  CreateQuad()};
    return shared[static_cast<std::size_t>(type)];
}

}  // namespace Engine
