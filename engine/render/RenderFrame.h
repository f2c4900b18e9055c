#pragma once
// One frame as the backends receive it: camera passes and blits in order, each pass with its
// batches (ranges into frame-wide arrays), then the interface list. Built by the renderer from
// the scene; plain data, so a backend never walks the scene itself. Arrays are reused frame to
// frame (cleared, not freed).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

class Mesh;
class UiDrawList;

struct Range {
    std::uint32_t begin = 0, end = 0;
    std::uint32_t size() const { return end - begin; }
};

// One drawn copy of a mesh.
struct MeshInstance {
    Matrix4x4 model;
    Vector4 color;   // _MainColor
    Vector4 params;  // x: how much light applies (1 lit, 0 unlit); y: _Emission; z, w: _Windows x, y
};

// Instances of one mesh part drawn alike.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    TextureId texture;
    BlendMode blend = BlendMode::Opaque;
    Range instances;
};

struct ParticleInstance {
    Vector4 positionSize;  // world position, size in world units
    Vector4 color;
};

struct ParticleBatch {
    TextureId texture;  // none: a soft round spot
    BlendMode blend = BlendMode::Alpha;
    Range instances;
};

struct StripVertex {
    Vector3 position;
    Vector2 uv;
    Vector4 color;
};

struct StripBatch {
    TextureId texture;
    BlendMode blend = BlendMode::Alpha;
    Range indices;
};

struct LightingState {
    Vector3 towardsLight{0.0f, 1.0f, 0.0f};  // world, unit
    Vector3 lightColor{0.0f};                // colour x intensity; 0 without a light
    Vector3 ambient{0.4f};
};

struct FogState {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Vector3 color{0.5f};
    float start = 0.0f, end = 300.0f, density = 0.01f;
};

struct CameraPass {
    Matrix4x4 view{1.0f}, projection{1.0f};
    Vector3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0};  // world: billboards face the camera
    TextureId target;                                     // none: the screen
    PixelSize targetSize;
    Rect viewport;  // pixels in the target
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Vector4 clearColor{0.0f};
    Vector3 skyTop{0.0f}, skyHorizon{0.0f};
    LightingState lighting;
    FogState fog;
    Range opaque, transparent;  // into meshBatches
    Range particles;            // into particleBatches
    Range strips;               // into stripBatches
};

// The colour treatment of an image-effect pass: applied while a blit copies its source. The
// defaults copy unchanged (and the backend then uses its plain copy).
struct BlitEffect {
    float saturation = 1.0f;  // 0 grey, 1 unchanged, above 1 more vivid
    float contrast = 1.0f;    // scales the distance from mid grey
    float vignette = 0.0f;    // 0..1: how much the corners darken
    Vector3 tint{1.0f};       // multiplies the colour
    float glow = 0.0f;        // 0..1: how much the bright parts bleed a soft halo around them
    bool IsIdentity() const {
        return saturation == 1.0f && contrast == 1.0f && vignette == 0.0f && tint == Vector3(1.0f) && glow == 0.0f;
    }
    // The treatment `strength` times as far from unchanged (0: the identity, 1: this one); the
    // vignette stays within 0..1.
    BlitEffect Scaled(float strength) const {
        BlitEffect e;
        e.saturation = 1.0f + (saturation - 1.0f) * strength;
        e.contrast = 1.0f + (contrast - 1.0f) * strength;
        const float v = vignette * strength;
        e.vignette = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        e.tint = Vector3(1.0f) + (tint - Vector3(1.0f)) * strength;
        e.glow = glow;
        return e;
    }
};

struct BlitCommand {
    TextureId source;
    TextureId destination;  // none: the screen
    BlitEffect effect;
};

struct FrameCommand {
    enum class Kind { Camera, Blit } kind;
    std::uint32_t index;  // into passes or blits
};

struct RenderFrameData {
    PixelSize screen;
    std::vector<FrameCommand> commands;
    std::vector<CameraPass> passes;
    std::vector<BlitCommand> blits;
    std::vector<MeshInstance> meshInstances;
    std::vector<MeshBatch> meshBatches;
    std::vector<ParticleInstance> particleInstances;
    std::vector<ParticleBatch> particleBatches;
    std::vector<StripVertex> stripVertices;
    std::vector<std::uint32_t> stripIndices;
    std::vector<StripBatch> stripBatches;
    const UiDrawList* ui = nullptr;

    void Clear() {
        commands.clear();
        passes.clear();
        blits.clear();
        meshInstances.clear();
        meshBatches.clear();
        particleInstances.clear();
        particleBatches.clear();
        stripVertices.clear();
        stripIndices.clear();
        stripBatches.clear();
        ui = nullptr;
    }
};

// What the last frame cost, the same for every backend.
struct RenderStats {
    int drawCalls = 0;  // everything below that issues a draw, plus clears to a sky
    int cameras = 0;
    int meshBatches = 0;
    int meshInstances = 0;  // drawn mesh parts (an object with two materials counts twice)
    int particles = 0;
    int stripBatches = 0;
    int uiCommands = 0;
    int blits = 0;
    std::int64_t triangles = 0;
    std::int64_t framesDrawn = 0;  // since the renderer was made
};

}  // namespace Engine
