#pragma once
// Turns what one camera sees into a pass of the frame: culls mesh renderers by layer and view
// frustum, groups opaque mesh parts by mesh, part and texture into instanced batches (colours
// travel per instance) drawn near to far, sorts transparent parts back to front, and builds camera-facing quads
// for particles, ribbons for lines and trails, and flat soft spots for blob shadows. Scratch arrays are kept
// between frames.

#include <cstdint>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ListenerList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/StripRenderer.h"

namespace Engine {

class BlobShadow;
class Camera;
class MeshRenderer;

// The scene as the builder reads it.
struct SceneInputs {
    ComponentRegistry<MeshRenderer>* meshes = nullptr;
    ComponentRegistry<StripRenderer>* strips = nullptr;
    // Particle draws of the modules above render (the effects), run for each camera pass.
    ListenerList<const Camera&, RenderFrameData&>* particleDraws = nullptr;
    ComponentRegistry<BlobShadow>* shadows = nullptr;
    TextureId shadowTexture;
    LightingState lighting;
    FogState fog;
    Vector3 skyTop{0.0f}, skyHorizon{0.0f};
};

class FrameBuilder {
public:
    void AddCameraPass(const Camera& camera, TextureId target, PixelSize targetSize, const SceneInputs& scene,
                       RenderFrameData& frame);

private:
    struct MeshEntry {
        const Mesh* mesh;
        std::uint32_t subMesh;
        TextureId texture;
        BlendMode blend;
        float distance;              // from the camera, world units (sorting)
        float groupDistance = 0.0f;  // opaque: the distance of the nearest part drawn alike
        std::uint32_t order;         // place in the list it was collected into (ties in sorting keep it)
        MeshInstance instance;
    };
    void CollectMeshes(const Camera& camera, const CameraPass& pass, const SceneInputs& scene);
    void SortOpaqueNearToFar();
    void CollectShadows(const Camera& camera, const CameraPass& pass, const SceneInputs& scene);
    void EmitMeshBatches(std::vector<MeshEntry>& entries, RenderFrameData& frame);
    void AddStrips(const Camera& camera, const CameraPass& pass, const SceneInputs& scene, RenderFrameData& frame);

    std::vector<MeshEntry> _opaque;
    std::vector<MeshEntry> _transparent;
    std::vector<StripPoint> _points;
};

}  // namespace Engine
