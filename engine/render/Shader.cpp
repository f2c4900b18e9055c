/*
 * Keeps a fixed table of shaders and the values addressed by property id. The table and the
 * name-to-id registry are function-local statics, built on first use and shared by the process,
 * while global textures and vectors sit in a Runtime service. A caller turns a name into an id
 * through PropertyToID, then uses that id with the global setters and getters. Textures and
 * vectors have separate maps, so one id can hold a value in both.
 */
#include "engine/render/Shader.h"

#include <unordered_map>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

const Vector4 kWhite(1.0f);

std::vector<ShaderInfo> BuildCatalogue() {
    const ShaderProperty color{"_MainColor", PropertyType::Color, kWhite};
    const ShaderProperty texture{"_MainTex", PropertyType::Texture, Vector4(0.0f)};
    const ShaderProperty emission{"_Emission", PropertyType::Float, Vector4(0.0f)};
    const ShaderProperty desaturate{"_Desaturate", PropertyType::Float, Vector4(0.0f)};
    // By default storeys are 3 world units high and no windows are lit.
    const ShaderProperty windows{"_Windows", PropertyType::Vector, Vector4(3.0f, 0.0f, 0.0f, 0.0f)};
    // Rooftop/Lit must stay the first entry, because Lit() returns the front of this list without
    // checking its name.
    return {
        {"Rooftop/Lit", ShaderProgram::Mesh, BlendMode::Opaque, true, {color, texture, emission}},
        {"Rooftop/Facade", ShaderProgram::Mesh, BlendMode::Opaque, true, {color, emission, windows}},
        {"Rooftop/Unlit", ShaderProgram::Mesh, BlendMode::Opaque, false, {color, texture}},
        {"Rooftop/Transparent", ShaderProgram::Mesh, BlendMode::Alpha, true, {color, texture, emission}},
        {"Rooftop/Particles", ShaderProgram::Particle, BlendMode::Alpha, false, {color, texture}},
        {"Rooftop/ParticlesAdditive", ShaderProgram::Particle, BlendMode::Additive, false, {color, texture}},
        {"Rooftop/Line", ShaderProgram::Strip, BlendMode::Alpha, false, {color, texture}},
        {"UI/Default", ShaderProgram::Ui, BlendMode::Alpha, false, {color, texture, desaturate}},
    };
}

struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    static PropertyNames n;
    return n;
}

}  // namespace

// The catalogue is const once built, so pointers from Find and the reference from Lit stay valid
// while the process runs.
const std::vector<ShaderInfo>& Shader::All() {
    static const std::vector<ShaderInfo> catalogue = BuildCatalogue();
    return catalogue;
}

const ShaderInfo* Shader::Find(const std::string& name) {
    for (const ShaderInfo& s : All()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const ShaderInfo& Shader::Lit() {
    return All().front();
}

int Shader::PropertyToID(const std::string& name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    // An id is the name's index in names: the first name gets 0, the second 1. Entries must never
    // be removed or reordered, or PropertyName would answer with another name.
    int id = static_cast<int>(n.names.size());
    n.names.push_back(name);
    n.ids.emplace(name, id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string empty;
    const PropertyNames& n = Names();
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<std::size_t>(id)] : empty;
}

namespace ShaderIds {
// Interned on first use, then a plain read.
int MainColor() {
    // The number depends on which names were interned earlier, so it can differ between runs and
    // must not be saved or hard-coded.
    static const int id = Shader::PropertyToID("_MainColor");
    return id;
}
int MainTex() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
int Windows() {
    static const int id = Shader::PropertyToID("_Windows");
    return id;
}
int Emission() {
    static const int id = Shader::PropertyToID("_Emission");
    return id;
}
int Desaturate() {
    static const int id = Shader::PropertyToID("_Desaturate");
    return id;
}
}  // namespace ShaderIds

namespace {
struct ShaderGlobalsState {
    std::unordered_map<int, TextureId> textures;
    std::unordered_map<int, Vector4> vectors;
};
ShaderGlobalsState& Globals() {
    return Service<ShaderGlobalsState>();
}
}  // namespace

void Shader::SetGlobalTexture(int id, TextureId texture) {
    Globals().textures[id] = texture;
}

TextureId Shader::GetGlobalTexture(int id) {
    const auto& all = Globals().textures;
    // Looked up with find rather than operator[], so reading an unset id adds no entry.
    auto it = all.find(id);
    return it == all.end() ? TextureId{} : it->second;
}

void Shader::SetGlobalVector(int id, Vector4 value) {
    Globals().vectors[id] = value;
}

Vector4 Shader::GetGlobalVector(int id) {
    const auto& all = Globals().vectors;
    auto it = all.find(id);
    return it == all.end() ? Vector4(0.0f) : it->second;
}

}  // namespace Engine
