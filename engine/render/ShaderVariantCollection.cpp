/*
 * Stores shader names with their keyword sets and has the render backend prepare the program
 * families behind them. Add turns away names Shader::Find doesn't know, which is what lets WarmUp
 * use the looked-up info without a null check. A successful Add also clears the warmed flag, so
 * the next WarmUp goes through the list again.
 */
#include "engine/render/ShaderVariantCollection.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Engine {

bool ShaderVariantCollection::Add(const std::string& shader, std::vector<std::string> keywords) {
    if (!Shader::Find(shader)) {
        Debug::LogError("ShaderVariantCollection: no shader named '" + shader + "'");
        return false;
    }
    _variants.push_back({shader, std::move(keywords)});
    _warmedUp = false;
    return true;
}

int ShaderVariantCollection::shaderCount() const {
    std::vector<std::string> names;
    for (const Variant& v : _variants) {
        if (std::find(names.begin(), names.end(), v.shader) == names.end()) names.push_back(v.shader);
    }
    return static_cast<int>(names.size());
}

void ShaderVariantCollection::WarmUp() {
    if (_warmedUp) return;
    RenderBackend& backend = Service<Renderer>().backend();
    std::vector<ShaderProgram> done;
    for (const Variant& v : _variants) {
        // Shaders often share a family, so variants on Mesh, Mesh and Strip make two backend
        // calls, not three.
        const ShaderProgram family = Shader::Find(v.shader)->program;
        if (std::find(done.begin(), done.end(), family) != done.end()) continue;
        backend.WarmUp(family);
        done.push_back(family);
    }
    _warmedUp = true;
}

}  // namespace Engine
