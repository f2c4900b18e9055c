#pragma once
// A polyline through authored points, in world space or in the object's local space.

#include <vector>

#include "engine/render/StripRenderer.h"

namespace Engine {

class LineRenderer : public StripRenderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are refused with an error.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return _positions; }

    void GetStripPoints(std::vector<StripPoint>& out) const override;

private:
    bool CheckIndex(int index) const;

    std::vector<Vector3> _positions;
};

}  // namespace Engine
