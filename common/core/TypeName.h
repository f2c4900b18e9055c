#pragma once
// Readable, namespace-qualified C++ type names for log lines and object names
// ("Quillon::Common::GamePoolManager", "int, bool").

#include <string>
#include <typeinfo>

namespace Quillon::Common {

// The demangled name of the type (the mangled one where the platform cannot demangle).
std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return TypeNameOf(typeid(T));
}

// The names of several types separated by ", " (empty for none).
template <class... Ts>
std::string TypeNamesOf() {
    std::string names;
    ((names += (names.empty() ? "" : ", ") + TypeNameOf<Ts>()), ...);
    return names;
}

}  // namespace Quillon::Common
