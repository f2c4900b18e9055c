#pragma once
// A text outline of eight offset copies (four diagonals and four sides at 1.5 times the size)
// in the shadow's effect colour, drawn under the element, with an optional glint: chosen
// vertices of every six-vertex quad take `glintColor`.

#include "engine/ui/graphics/Shadow.h"

namespace Quillon::Common::Modules::UI {

class CustomOutline : public Engine::Shadow {
public:
    // Authored.
    float m_size = 3.0f;  // pixels, 0..15
    bool glintEffect = false;
    int glintVertex = 0;  // 0..5: the glint's centre within each quad
    int glintWidth = 0;   // 0..3: neighbours on each side that also glint
    Engine::Color glintColor{1.0f, 1.0f, 1.0f, 1.0f};

    void ModifyMesh(Engine::UiVertexHelper& mesh) override;
    // Whether vertex `index` of a stream takes the glint colour.
    bool Glints(std::size_t index) const;
};

}  // namespace Quillon::Common::Modules::UI
