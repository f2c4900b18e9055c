/*
 * Passes type name lookups, the templates' included, to the engine's demangler.
 */
#include "common/core/TypeName.h"

#include "engine/core/TypeName.h"

namespace Quillon::Common {

std::string TypeNameOf(const std::type_info& type) {
    return Engine::DemangledTypeName(type);
}

}  // namespace Quillon::Common
