/*
 * Stores the points as given and converts them to world space only when the strip is requested, so
 * local-space lines follow their transform.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end.
    _positions.resize(static_cast<std::size_t>(std::max(0, count)), Vector3(0.0f));
}

bool LineRenderer::CheckIndex(int index) const {
    if (index >= 0 && index < positionCount()) return true;
    Debug::LogError("LineRenderer on '" + name() + "': position index " + std::to_string(index) +
                    " out of range (count " + std::to_string(positionCount()) + ")");
    return false;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (CheckIndex(index)) _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index) ? _positions[static_cast<std::size_t>(index)] : Vector3(0.0f);
}

void LineRenderer::GetStripPoints(std::vector<StripPoint>& out) const {
    out.clear();
    const std::size_t n = _positions.size();
    if (n < 2) return;
    // A loop repeats the first point at the end to close the line.
    const std::size_t count = loop ? n + 1 : n;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (std::size_t i = 0; i < count; ++i) {
        Vector3 p = _positions[i % n];
        if (!useWorldSpace) p = Vector3(m * Vector4(p, 1.0f));
        // The fraction goes by index, not by length: a loop of 4 points yields 0, 0.25, 0.5, 0.75
        // and 1.
        out.push_back({p, static_cast<float>(i) / static_cast<float>(count - 1)});
    }
}

}  // namespace Engine
