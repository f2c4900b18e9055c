/*
 * Keeps a time-ordered list of places the object has been and turns it into a strip for the base
 * class to draw. Sample drops expired points from the front and appends at the back, while
 * GetStripPoints reads the list backwards, so both rely on points being stored in order of birth.
 * The two share _now, which makes ages in the strip agree with the last sample.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/ServiceRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"

namespace Engine {

TrailRenderer::TrailRenderer() {
    startWidth = 0.5f;
    endWidth = 0.0f;
    endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
}

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : StripRenderer(other), time(other.time), minVertexDistance(other.minVertexDistance), emitting(other.emitting) {}

void TrailRenderer::OnEnable() {
    StripRenderer::OnEnable();
    JoinService<EffectsSystem>(this);
    // Points survive a disable, so ages must be measured from the current time even before the
    // first Sample.
    _now = Time::timeAsDouble();
}

void TrailRenderer::OnDisable() {
    LeaveService<EffectsSystem>(this);
    StripRenderer::OnDisable();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index >= 0 && index < positionCount()) return _points[static_cast<std::size_t>(index)].position;
    Debug::LogError("TrailRenderer on '" + name() + "': position index " + std::to_string(index) + " out of range");
    return Vector3(0.0f);
}

void TrailRenderer::Sample(double now) {
    _now = now;
    const double lifetime = std::max(0.0f, time);
    // Births ascend, so the first living point ends the expired prefix; a zero lifetime expires
    // points born at or before now.
    auto firstAlive =
        std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.born < lifetime; });
    _points.erase(_points.begin(), firstAlive);
    if (!emitting) return;
    Vector3 here = transform()->position();
    // Distance is taken from the last stored point, not the last frame, so slow movement adds up:
    // at 0.04 units a frame and a minimum of 0.1, the third frame stores a point.
    if (_points.empty() || glm::distance(here, _points.back().position) >= minVertexDistance) {
        // A point a frame at most: room for a lifetime's worth at 60 frames a second at once,
        // so that a pooled bullet's trail does not grow in play.
        if (_points.capacity() == 0) _points.reserve(static_cast<std::size_t>(std::ceil(lifetime * 60.0)) + 2);
        _points.push_back({here, now});
    }
}

void TrailRenderer::GetStripPoints(std::vector<StripPoint>& out) const {
    out.clear();
    if (_points.empty() || time <= 0.0f) return;
    // Maps age to 0 at the head and 1 at the tail: with time 0.5, a point 0.2 seconds old gives
    // 0.4. The early return above keeps the divisor positive.
    auto along = [&](double born) { return static_cast<float>(std::clamp((_now - born) / time, 0.0, 1.0)); };
    // The head follows the object between stored points.
    if (emitting) out.push_back({transform()->position(), 0.0f});
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) out.push_back({it->position, along(it->born)});
    // A strip needs two ends, so a lone point yields nothing.
    if (out.size() < 2) out.clear();
}

}  // namespace Engine
