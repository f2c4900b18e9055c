/*
 * Keeps one vertex and one index buffer per mesh id. Get fills them on first use or when the
 * mesh's version differs, and stamps the frame; Trim compares that stamp with the current frame to
 * free old entries. The destructor frees the rest, so the GL context must still be current then.
 */
#include "engine/render/gl/GlMeshes.h"

#include <vector>

#include "engine/render/Mesh.h"

namespace Engine::Gl {
namespace {
void Free(GpuMesh& m) {
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
}
}  // namespace

MeshCache::~MeshCache() {
    for (auto& [id, m] : _meshes) Free(m);
}

const GpuMesh& MeshCache::Get(const Mesh& mesh, std::int64_t frame) {
    GpuMesh& m = _meshes[mesh.id()];
    m.lastUsedFrame = frame;
    // The buffer check matters for a new entry, whose version 0 could equal the mesh's own.
    if (m.version == mesh.version() && m.vertices) return m;
    if (!m.vertices) {
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
    }
    const auto& p = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    std::vector<float> data;
    data.reserve(p.size() * 8);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Short arrays are filled up: with 4 positions and 2 uvs, the last two vertices get uv (0,
        // 0).
        Vector3 normal = i < n.size() ? n[i] : Vector3(0.0f, 1.0f, 0.0f);
        Vector2 t = i < uv.size() ? uv[i] : Vector2(0.0f);
        data.insert(data.end(), {p[i].x, p[i].y, p[i].z, normal.x, normal.y, normal.z, t.x, t.y});
    }
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    m.version = mesh.version();
    return m;
}

void MeshCache::Trim(std::int64_t frame, std::int64_t frames) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (frame - it->second.lastUsedFrame > frames) {
            Free(it->second);
            // Erasing ends the life of references returned by Get for that entry.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Gl
