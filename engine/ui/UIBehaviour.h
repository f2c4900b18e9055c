#pragma once
// Base of the toolkit's behaviours: a Behaviour that lives on a RectTransform.

#include "engine/core/Behaviour.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

class UIBehaviour : public Behaviour {
public:
    // Null when the object was created with a plain Transform.
    RectTransform* rectTransform() const;
    // Whether the behaviour takes part now (active object, enabled).
    virtual bool IsActive() const { return isActiveAndEnabled(); }

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour&) = default;
};

}  // namespace Engine
