#pragma once
// Readable C++ type names for log lines and object names.

#include <string>
#include <typeinfo>

namespace Engine {

// The demangled, namespace-qualified name of the type (the mangled one where the platform cannot demangle).
std::string DemangledTypeName(const std::type_info& type);

}  // namespace Engine
