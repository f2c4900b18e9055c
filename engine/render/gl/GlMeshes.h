#pragma once
// Meshes uploaded to the GPU, keyed by Mesh::id() and uploaded again when the mesh's version
// changes. Entries not drawn for a while are dropped (that is how a destroyed mesh leaves).

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace Engine {
class Mesh;
}

namespace Engine::Gl {

struct GpuMesh {
    GLuint vertices = 0;  // interleaved position, normal, uv (8 floats)
    GLuint indices = 0;
    std::uint64_t version = 0;
    std::int64_t lastUsedFrame = 0;
};

class MeshCache {
public:
    static constexpr int kStride = 8 * sizeof(float);

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded form of `mesh`, current for this frame.
    const GpuMesh& Get(const Mesh& mesh, std::int64_t frame);
    // Drops entries unused for more than `frames` frames.
    void Trim(std::int64_t frame, std::int64_t frames);

private:
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
};

}  // namespace Engine::Gl
