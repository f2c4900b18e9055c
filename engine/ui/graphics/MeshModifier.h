#pragma once
// A component that changes the mesh of the graphic on its object after the graphic built it
// (outline, shadow, gradients). Modifiers run in component order; a modifier whose settings
// change calls SetVerticesDirty on the graphic.

namespace Engine {

class UiVertexHelper;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiVertexHelper& mesh) = 0;
};

}  // namespace Engine
