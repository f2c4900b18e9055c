/*
 * Collects interface geometry into one vertex list, one index list and a list of draw commands
 * that each cover a run of indices. Each Add call asks CommandFor for the command matching the
 * current texture, clip and desaturation, appends its geometry, then raises that command's index
 * count. Clip and desaturation therefore have to be set before the geometry they affect.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Engine {

std::uint32_t UiDrawList::PackColor(Color c) {
    // Rounds to the nearest step: red 1, green 0.5, blue 0, alpha 1 gives bytes 255, 128, 0, 255,
    // packed as 0xFF0080FF.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Math::Clamp01(v) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// Also drops open clip rectangles and desaturation, so a rebuild starts from default state.
void UiDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _clipStack.clear();
    _desaturate = 0.0f;
}

UiDrawCommand& UiDrawList::CommandFor(TextureId texture) {
    bool clipped = !_clipStack.empty();
    Rect clip = clipped ? _clipStack.back() : Rect{};
    if (!_commands.empty()) {
        // Only the last command is a candidate, which keeps the drawing order: textures A, B, A
        // make three commands. An unused clip is left out of the comparison.
        UiDrawCommand& last = _commands.back();
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip) &&
            last.desaturate == _desaturate) {
            return last;
        }
    }
    UiDrawCommand command;
    command.texture = texture;
    command.clipped = clipped;
    command.clip = clip;
    command.desaturate = _desaturate;
    command.indexStart = static_cast<std::uint32_t>(_indices.size());
    _commands.push_back(command);
    return _commands.back();
}

void UiDrawList::AddQuad(Rect p, Rect uv, Color color, TextureId texture) {
    std::uint32_t c = PackColor(color);
    const UiVertex corners[4] = {{{p.xMin(), p.yMin()}, {uv.xMin(), uv.yMin()}, c},
                                 {{p.xMax(), p.yMin()}, {uv.xMax(), uv.yMin()}, c},
                                 {{p.xMax(), p.yMax()}, {uv.xMax(), uv.yMax()}, c},
                                 {{p.xMin(), p.yMax()}, {uv.xMin(), uv.yMax()}, c}};
    AddQuad(corners, texture);
}

void UiDrawList::AddQuad(const UiVertex (&corners)[4], TextureId texture) {
    UiDrawCommand& command = CommandFor(texture);
    auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), corners, corners + 4);
    // Two triangles share the diagonal from corner 0 to corner 2. With 4 vertices already stored,
    // the indices are 4, 5, 6 and 4, 6, 7.
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    command.indexCount += 6;
}

void UiDrawList::AddTriangles(const std::vector<UiVertex>& vertices, const std::vector<std::uint32_t>& indices,
                              TextureId texture) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("UiDrawList: " + std::to_string(indices.size()) + " indices are not whole triangles");
        return;
    }
    // Every index is checked before anything is appended, so a rejected call leaves the list
    // unchanged.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            Debug::LogError("UiDrawList: index " + std::to_string(i) + " beyond " + std::to_string(vertices.size()) +
                            " vertices");
            return;
        }
    }
    UiDrawCommand& command = CommandFor(texture);
    auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    // Indices are shifted to the shared vertex list: with 8 vertices already stored, index 2
    // becomes 10.
    for (std::uint32_t i : indices) _indices.push_back(base + i);
    command.indexCount += static_cast<std::uint32_t>(indices.size());
}

void UiDrawList::PushClipRect(Rect r) {
    if (!_clipStack.empty()) {
        const Rect& outer = _clipStack.back();
        float x0 = std::max(r.xMin(), outer.xMin()), y0 = std::max(r.yMin(), outer.yMin());
        float x1 = std::min(r.xMax(), outer.xMax()), y1 = std::min(r.yMax(), outer.yMax());
        // An outer x range of 0 to 100 cuts 80 to 150 down to width 20. A range of 120 to 150
        // misses it and gets width 0, but is still pushed so that its pop matches.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    _clipStack.push_back(r);
}

void UiDrawList::PopClipRect() {
    if (_clipStack.empty()) {
        Debug::LogError("UiDrawList: PopClipRect without a matching PushClipRect");
        return;
    }
    _clipStack.pop_back();
}

void UiDrawList::SetDesaturate(float amount) {
    _desaturate = Math::Clamp01(amount);
}

}  // namespace Engine
