#pragma once
// A ribbon that follows its object: each Effects stage it drops a point where the object is (when
// it moved at least minVertexDistance since the last one) and forgets points older than `time`
// seconds of scaled time. It starts at the object (the newest point) and ends at the oldest.
// Points stay while the component is disabled; Clear() forgets them (pools call it on reuse).

#include <vector>

#include "engine/render/StripRenderer.h"

namespace Engine {

class TrailRenderer : public StripRenderer {
public:
    TrailRenderer();
    // Authored fields only; a clone starts without points.
    TrailRenderer(const TrailRenderer& other);

    float time = 0.5f;               // seconds a point lives
    float minVertexDistance = 0.1f;  // world units between stored points
    bool emitting = true;            // whether new points are added

    void Clear() { _points.clear(); }
    int positionCount() const { return static_cast<int>(_points.size()); }
    // Stored points, oldest first; out-of-range indices answer the origin with an error.
    Vector3 GetPosition(int index) const;

    // The Effects stage: forget old points and add the current position. `now` in seconds.
    void Sample(double now);

    void GetStripPoints(std::vector<StripPoint>& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> _points;  // oldest first
    double _now = 0.0;
};

}  // namespace Engine
