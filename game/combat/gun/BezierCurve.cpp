/*
 * Samples a curve through three transforms into the line renderer every frame. The renderer is the
 * only store of the points: GetPath reads them back from it, so callers get the path as last
 * drawn, not one computed on demand.
 */
#include "game/combat/gun/BezierCurve.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/base/Remap.h"

namespace Rooftop::Combat {

void BezierCurve::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(p0);
    map.Remap(p1);
    map.Remap(p2);
}

// With a = (0,0,0), b = (0,2,0), c = (2,0,0) and t = 0.5, the inner mixes give (0,1,0) and
// (1,1,0), and the outer one (0.5,1,0).
Engine::Vector3 BezierCurve::Point(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, float t) {
    return glm::mix(glm::mix(a, b, t), glm::mix(b, c, t), t);
}

float BezierCurve::Remap(float val, float from1, float to1, float from2, float to2) {
    return RemapClamped(val, from1, to1, from2, to2);
}

void BezierCurve::Awake() {
    _line = GetComponent<Engine::LineRenderer>();
}

void BezierCurve::Update() {
    // Resolution is the divisor of t below, so it must be at least 1; returning here leaves the
    // line's earlier points in place.
    if (!_line || !p0 || !p1 || !p2 || Resolution < 1) return;
    Engine::Vector3 a = p0->position(), b = p1->position(), c = p2->position();
    _line->SetPositionCount(Resolution + 1);
    for (int i = 0; i < Resolution; ++i) _line->SetPosition(i, Point(a, b, c, static_cast<float>(i) / Resolution));
    _line->SetPosition(Resolution, c);
}

std::vector<Engine::Vector3> BezierCurve::GetPath() const {
    std::vector<Engine::Vector3> path;
    if (!_line) return path;
    path.reserve(static_cast<std::size_t>(_line->positionCount()));
    for (int i = 0; i < _line->positionCount(); ++i) path.push_back(_line->GetPosition(i));
    return path;
}

}  // namespace Rooftop::Combat
