/*
 * Recolours the glinting vertices of the element's mesh first, then adds the outline as offset
 * copies through the shadow base. An inactive component leaves the mesh untouched.
 */
#include "common/modules/ui/CustomOutline.h"

#include <algorithm>
#include <vector>

#include "engine/ui/graphics/UiVertexHelper.h"

namespace Quillon::Common::Modules::UI {

bool CustomOutline::Glints(std::size_t index) const {
    const int width = std::clamp(glintWidth, 0, 3);
    for (int k = -width; k <= width; ++k) {
        // The second modulo keeps negative sums in 0..5: centre 0 with width 1 gives 5, 0 and 1,
        // wrapping round the quad.
        const int at = ((k + glintVertex) % 6 + 6) % 6;
        if (at == static_cast<int>(index % 6)) return true;
    }
    return false;
}

void CustomOutline::ModifyMesh(Engine::UiVertexHelper& mesh) {
    if (!IsActive()) return;
    if (glintEffect) {
        std::vector<Engine::UiMeshVertex> stream;
        mesh.GetUIVertexStream(stream);
        const Engine::Color32 glint = Engine::Color32::From(glintColor);
        for (std::size_t i = 0; i < stream.size(); ++i) {
            if (Glints(i)) stream[i].color = glint;
        }
        mesh.AddUIVertexTriangleStream(stream);
    }
    const float d = std::clamp(m_size, 0.0f, 15.0f);
    // The longer sides even out the outline: at size 3 the diagonals reach about 4.24 and the
    // sides 4.5.
    const Engine::Vector2 offsets[8] = {{d, d},        {d, -d},       {-d, d},        {-d, -d},
                                        {0, 1.5f * d}, {1.5f * d, 0}, {-1.5f * d, 0}, {0, -1.5f * d}};
    ApplyCopies(mesh, offsets, 8);
}

}  // namespace Quillon::Common::Modules::UI
