/*
 * Keeps a material's property values in one small list searched by numeric id, with a type tag
 * beside each value. Construction and SetShader fill the list from the shader's declared
 * properties. The typed setters write through Slot, which may add an entry, and the typed getters
 * go through Read, which warns and yields null on a miss. ValueOr and TextureOr skip Read and
 * search with Find, so they stay silent.
 */
#include "engine/render/Material.h"

#include "engine/core/Debug.h"

namespace Engine {
namespace {

const char* TypeName(PropertyType type) {
    switch (type) {
        case PropertyType::Color:
            return "colour";
        case PropertyType::Float:
            return "float";
        case PropertyType::Vector:
            return "vector";
        case PropertyType::Texture:
            return "texture";
    }
    return "value";
}

// Falls back to the Lit shader, so a material's shader pointer is never null. The material keeps
// the address of the result, so the ShaderInfo must outlive it.
const ShaderInfo& ResolveShader(const std::string& name) {
    if (const ShaderInfo* found = Shader::Find(name)) return *found;
    Debug::LogError("Material: unknown shader '" + name + "'; using " + Shader::Lit().name);
    return Shader::Lit();
}

}  // namespace

// _shader is declared before _name, so it is already set when the name is read from it. After a
// fallback the material therefore carries the fallback shader's name.
Material::Material(const std::string& shaderName) : _shader(&ResolveShader(shaderName)), _name(_shader->name) {
    for (const ShaderProperty& p : _shader->properties) {
        _values.push_back({Shader::PropertyToID(p.name), p.type, p.defaultValue, {}});
    }
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, Color mainColor) {
    auto material = std::make_shared<Material>(shaderName);
    // Without this check SetColor would add a main colour entry to a shader that declares none.
    if (material->HasProperty(ShaderIds::MainColor())) material->SetColor(mainColor);
    return material;
}

void Material::SetShader(const std::string& shaderName) {
    const ShaderInfo& next = ResolveShader(shaderName);
    // Built beside the old list because Find still reads _values in the loop. Values set under ids
    // the new shader does not declare are dropped here, and _name stays as it was.
    std::vector<Value> values;
    for (const ShaderProperty& p : next.properties) {
        int id = Shader::PropertyToID(p.name);
        const Value* old = Find(id);
        // A matching id is not enough: a float kept under a property now declared as a colour
        // would be misread, so a type change takes the new default.
        values.push_back(old && old->type == p.type ? *old : Value{id, p.type, p.defaultValue, {}});
    }
    _shader = &next;
    _values = std::move(values);
}

const Material::Value* Material::Find(int id) const {
    for (const Value& v : _values) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

Material::Value* Material::Slot(int id, PropertyType type) {
    for (Value& v : _values) {
        if (v.id != id) continue;
        if (v.type == type) return &v;
        Debug::LogError("Material '" + _name + "': property " + Shader::PropertyName(id) + " is a " + TypeName(v.type) +
                        ", not a " + TypeName(type));
        return nullptr;
    }
    // An id not yet present is added with a zero value. Growing the vector can move its elements,
    // so the returned pointer must be used before another Slot call.
    _values.push_back({id, type, Vector4(0.0f), {}});
    return &_values.back();
}

const Material::Value* Material::Read(int id, PropertyType type) const {
    const Value* v = Find(id);
    if (v && v->type == type) return v;
    Debug::LogWarning("Material '" + _name + "' has no " + TypeName(type) + " property " + Shader::PropertyName(id));
    return nullptr;
}

void Material::SetColor(int id, Color c) {
    if (Value* v = Slot(id, PropertyType::Color)) v->value = Vector4(c.r, c.g, c.b, c.a);
}

Color Material::GetColor(int id) const {
    const Value* v = Read(id, PropertyType::Color);
    return v ? Color(v->value.x, v->value.y, v->value.z, v->value.w) : Color(0, 0, 0, 0);
}

void Material::SetFloat(int id, float value) {
    if (Value* v = Slot(id, PropertyType::Float)) v->value = Vector4(value, 0.0f, 0.0f, 0.0f);
}

float Material::GetFloat(int id) const {
    const Value* v = Read(id, PropertyType::Float);
    return v ? v->value.x : 0.0f;
}

void Material::SetVector(int id, Vector4 value) {
    if (Value* v = Slot(id, PropertyType::Vector)) v->value = value;
}

Vector4 Material::GetVector(int id) const {
    const Value* v = Read(id, PropertyType::Vector);
    return v ? v->value : Vector4(0.0f);
}

void Material::SetTexture(int id, TextureId texture) {
    if (Value* v = Slot(id, PropertyType::Texture)) v->texture = texture;
}

TextureId Material::GetTexture(int id) const {
    const Value* v = Read(id, PropertyType::Texture);
    return v ? v->texture : TextureId{};
}

Vector4 Material::ValueOr(int id, Vector4 fallback) const {
    const Value* v = Find(id);
    // Colours, floats and vectors pass without a type check; a float of 0.5 comes back as (0.5, 0,
    // 0, 0).
    return v && v->type != PropertyType::Texture ? v->value : fallback;
}

TextureId Material::TextureOr(int id) const {
    const Value* v = Find(id);
    return v && v->type == PropertyType::Texture ? v->texture : TextureId{};
}

}  // namespace Engine
