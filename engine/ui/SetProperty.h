#pragma once
// Assigns a setting and tells whether it changed, so setters mark layouts or meshes dirty only
// on a real change.

namespace Engine {

template <class T>
bool SetProperty(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace Engine
