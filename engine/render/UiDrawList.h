#pragma once
// The 2D overlay the interface toolkit hands to the renderer: textured, coloured triangles in
// screen pixels (origin bottom left), drawn after every camera, in order, with alpha blending.
// Consecutive quads with the same texture, clip rectangle and desaturation share one draw call.
// The toolkit owns the contents: the renderer draws the list as it stands each frame and never
// clears it (rebuild it when the interface changes).
// Texture 0 draws plain colour. Alpha8 textures (glyph atlases) tint white by their coverage.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

struct UiVertex {
    Vector2 position;     // pixels
    Vector2 uv;           // 0..1, v up
    std::uint32_t color;  // RGBA8, red in the lowest byte (see PackColor)
};

struct UiDrawCommand {
    TextureId texture;
    bool clipped = false;
    Rect clip;                // pixels; used when `clipped`
    float desaturate = 0.0f;  // 0 shows the colours, 1 shows them grey
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class UiDrawList {
public:
    static std::uint32_t PackColor(Color c);

    void Clear();
    // Axis-aligned quad: `pixels` on screen, `uv` in the texture.
    void AddQuad(Rect pixels, Rect uv, Color color, TextureId texture = {});
    // Any quad given by its four corners in order (bottom left, bottom right, top right, top left).
    void AddQuad(const UiVertex (&corners)[4], TextureId texture = {});
    // Triangles over `vertices` with indices relative to their start.
    void AddTriangles(const std::vector<UiVertex>& vertices, const std::vector<std::uint32_t>& indices,
                      TextureId texture = {});

    // State for the quads added next. Clip rectangles nest: the pushed one is cut by the current.
    void PushClipRect(Rect pixels);
    void PopClipRect();
    void SetDesaturate(float amount);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<UiDrawCommand>& commands() const { return _commands; }
    bool empty() const { return _commands.empty(); }

private:
    // The command that new indices go into (a new one when the state differs).
    UiDrawCommand& CommandFor(TextureId texture);

    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<UiDrawCommand> _commands;
    std::vector<Rect> _clipStack;
    float _desaturate = 0.0f;
};

}  // namespace Engine
