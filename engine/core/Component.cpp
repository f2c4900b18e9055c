#include "engine/core/Component.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Engine {

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    return result;
}

}  // namespace Engine
