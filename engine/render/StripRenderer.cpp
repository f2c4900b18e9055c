/*
 * Gives strips their world-space bounds from the points a subclass supplies, and keeps them joined
 * to the Renderer service between OnEnable and OnDisable.
 */
#include "engine/render/StripRenderer.h"

#include <algorithm>

#include "engine/core/ServiceRegistration.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Engine {

Bounds StripRenderer::bounds() const {
    std::vector<StripPoint> points;
    GetStripPoints(points);
    if (points.empty()) return Bounds(transform()->position(), Vector3(0.0f));
    Bounds b(points.front().position, Vector3(0.0f));
    for (const StripPoint& p : points) b.Encapsulate(p.position);
    // Half the wider end pads every axis, since the ribbon may face any way: widths 0.1 and 0.4
    // add 0.2.
    float halfWidth = 0.5f * std::max(startWidth, endWidth);
    b.extents += Vector3(halfWidth);
    return b;
}

void StripRenderer::OnEnable() {
    JoinService<Renderer>(this);
}

void StripRenderer::OnDisable() {
    LeaveService<Renderer>(this);
}

}  // namespace Engine
