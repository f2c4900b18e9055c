/*
 * Names a component by its dynamic type, even through a base pointer.
 */
#include "engine/core/Component.h"

#include "engine/core/TypeName.h"

namespace Engine {

std::string Component::TypeName() const {
    return DemangledTypeName(typeid(*this));
}

}  // namespace Engine
